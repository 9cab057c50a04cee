/*
 * Turns shapes and colours, both held as functions of a point, into pixels and then into image
 * files. The canvas clips a box to its own size, asks the shape for a distance at each pixel
 * centre, turns that into coverage and blends the paint's colour by it. Shape and paint helpers
 * return closures that own copies of their inputs, so they can be nested and outlive the call that
 * built them. Pixels stay floating point until saving, when they are rounded to bytes and handed
 * to stb. The noise functions depend on their arguments alone, so repeated runs give the same
 * texture.
 */
#include "tools/assetgen/canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The edges may be given in falling order, which FillSoft relies on, but must differ because their
// difference is the divisor.
float SmoothStep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

// The weight is not clamped here, so the gradient paints clamp theirs first; a value outside 0 to
// 1 would extrapolate.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float factor) {
    return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// The position is not checked, so callers must clip first. Dividing by the resulting alpha keeps
// the stored colour straight: half-covered white over a clear pixel stays white with alpha 0.5,
// while over opaque black it gives grey 0.5 with alpha 1.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0.0f) return;
    Rgba& d = At(x, y);
    const float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) {
        d = {};
        return;
    }
    const float k = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * k) / oa;
    d.g = (c.g * sa + d.g * k) / oa;
    d.b = (c.b * sa + d.b * k) / oa;
    d.a = oa;
}

namespace {

// A box wholly off the canvas comes out with its start at or past its end, so the callers' loops
// do nothing.
Box Clip(Box box, int width, int height) {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
            std::min(box.y1, height)};
}

}  // namespace

void Canvas::Fill(Box box, const Distance& shape, const Paint& paint) {
    const Box b = Clip(box, width_, height_);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance becomes coverage across one pixel. For a box whose left edge is x = 32,
            // pixel 32 has distance -0.5 and coverage 1, pixel 31 has distance 0.5 and coverage 0;
            // an edge through a pixel's centre gives 0.5.
            const float coverage = Clamp01(0.5f - shape(px, py));
            if (coverage > 0.0f) Blend(x, y, paint(px, py), coverage);
        }
    }
}

void Canvas::Fill(Box box, const Distance& shape, Rgba colour) {
    Fill(box, shape, Solid(colour));
}

void Canvas::FillSoft(Box box, const Distance& shape, Rgba colour, float blur) {
    const Box b = Clip(box, width_, height_);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            // The edges run from outside to inside, so coverage rises as the distance falls: 0 at
            // half the blur outside, 0.5 on the edge, 1 at half the blur inside. The box must
            // leave room for that outer half, and blur must be above zero.
            const float coverage = SmoothStep(blur * 0.5f, -blur * 0.5f, d);
            if (coverage > 0.0f) Blend(x, y, colour, coverage);
        }
    }
}

void Canvas::Cover(Box box, const Paint& paint) {
    const Box b = Clip(box, width_, height_);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) At(x, y) = paint(x + 0.5f, y + 0.5f);
    }
}

void Canvas::Multiply(Box box, const Paint& paint) {
    const Box b = Clip(box, width_, height_);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const Rgba m = paint(x + 0.5f, y + 0.5f);
            Rgba& d = At(x, y);
            d.r = Clamp01(d.r * m.r);
            d.g = Clamp01(d.g * m.g);
            d.b = Clamp01(d.b * m.b);
        }
    }
}

void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            Blend(dx, dy, source.At(sx, sy), 1.0f);
        }
    }
}

// Rows are packed top first with no padding, which the stride in SavePng depends on. Without alpha
// the straight colour is written as it stands, not blended onto a background.
std::vector<std::uint8_t> Canvas::Bytes(bool keepAlpha) const {
    const int channels = keepAlpha ? 4 : 3;
    std::vector<std::uint8_t> out(pixels_.size() * channels);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        std::uint8_t* o = &out[i * channels];
        const std::uint8_t a = byte(p.a);
        // Fully clear texels carry no colour: smaller files, nothing visible lost.
        const bool clear = keepAlpha && a == 0;
        o[0] = clear ? 0 : byte(p.r);
        o[1] = clear ? 0 : byte(p.g);
        o[2] = clear ? 0 : byte(p.b);
        if (keepAlpha) o[3] = a;
    }
    return out;
}

void Canvas::SavePng(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Bytes(true);
    if (stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

void Canvas::SaveJpg(const std::string& path, int quality) const {
    const std::vector<std::uint8_t> bytes = Bytes(false);
    if (stbi_write_jpg(path.c_str(), width_, height_, 3, bytes.data(), quality) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

Canvas Resample(const Canvas& source, int width, int height) {
    Canvas out(width, height);
    const float sx = static_cast<float>(source.Width()) / width;
    const float sy = static_cast<float>(source.Height()) / height;
    constexpr int kTaps = 4;
    // Takes the nearest source pixel, clamped to the picture. Halving the size puts the four taps
    // along an axis at 0.25, 0.75, 1.25 and 1.75, so both source pixels count twice; shrinking by
    // more than four skips some source pixels.
    auto tap = [&](float x, float y) {
        const int ix = std::clamp(static_cast<int>(x), 0, source.Width() - 1);
        const int iy = std::clamp(static_cast<int>(y), 0, source.Height() - 1);
        return source.At(ix, iy);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba sum{};
            for (int j = 0; j < kTaps; ++j) {
                for (int i = 0; i < kTaps; ++i) {
                    const Rgba p =
                        tap((x + (i + 0.5f) / kTaps) * sx, (y + (j + 0.5f) / kTaps) * sy);
                    // Colour is weighted by alpha so that clear pixels do not darken the edges:
                    // eight opaque red taps and eight clear ones give pure red with alpha 0.5.
                    sum.r += p.r * p.a;
                    sum.g += p.g * p.a;
                    sum.b += p.b * p.a;
                    sum.a += p.a;
                }
            }
            Rgba& o = out.At(x, y);
            if (sum.a > 0.0f)
                o = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kTaps * kTaps)};
        }
    }
    return out;
}

Distance Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance RoundBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The half extents are those of the inner box left after taking off the radius, which should
    // not exceed half the shorter side.
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term measures outside the inner box, the second is negative inside it. For a
        // box from 0 to 10 with radius 2, the point (10, 5) gives 2 + 0 - 2 = 0, exactly on the
        // edge.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Distance Capsule(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float ex = bx - ax, ey = by - ay;
        const float len2 = ex * ex + ey * ey;
        // Equal end points have no direction to project on, so the capsule becomes a circle round
        // the first.
        float t = len2 > 0.0f ? ((x - ax) * ex + (y - ay) * ey) / len2 : 0.0f;
        t = Clamp01(t);
        return std::hypot(x - (ax + ex * t), y - (ay + ey * t)) - halfWidth;
    };
}

Distance Polygon(std::vector<float> xy) {
    if (xy.size() < 6 || xy.size() % 2 != 0) throw std::runtime_error("bad polygon");
    return [v = std::move(xy)](float x, float y) {
        const std::size_t n = v.size() / 2;
        float best = (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]);
        float sign = 1.0f;
        // Each pass takes the edge between point i and the one before it, starting with the
        // closing edge. Distances stay squared until the end, which needs just one square root.
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const float ix = v[2 * i], iy = v[2 * i + 1];
            const float ex = v[2 * j] - ix, ey = v[2 * j + 1] - iy;
            const float wx = x - ix, wy = y - iy;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0.0f ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
            const float bx = wx - ex * t, by = wy - ey * t;
            best = std::min(best, bx * bx + by * by);
            // The sign flips at each edge crossed by a horizontal ray from the point, so an odd
            // count means inside, whichever way round the points run. An edge includes its lower
            // end but not its upper one, so a ray through a shared corner is not counted twice.
            const bool c1 = y >= iy, c2 = y<v[2 * j + 1], c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    };
}

// The band reaches halfWidth to both sides of the edge, so its full width is twice that.
Distance Ring(Distance shape, float halfWidth) {
    return [=](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

Distance Grow(Distance shape, float amount) {
    return [=](float x, float y) { return shape(x, y) - amount; };
}

Distance Union(Distance a, Distance b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// The larger distance is right at the edge, but beyond a corner it can be less than the true
// distance, so growing the result keeps the corner sharp. Subtract behaves alike.
Distance Intersect(Distance a, Distance b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Distance Subtract(Distance a, Distance b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint Solid(Rgba c) {
    return [=](float, float) { return c; };
}

Paint Linear(float x0, float y0, Rgba a, float x1, float y1, Rgba b) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        const float t = len2 > 0.0f ? Clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0.0f;
        return Mix(a, b, t);
    };
}

// Needs at least one stop; the end colours continue beyond the ends. With stops at 10 and 30, y =
// 15 mixes a quarter of the second colour. Two stops at one position make a hard step without a
// division by zero, since no y falls between them.
Paint VerticalStops(std::vector<std::pair<float, Rgba>> stops) {
    return [s = std::move(stops)](float, float y) {
        if (y <= s.front().first) return s.front().second;
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (y <= s[i].first) {
                const float t = (y - s[i - 1].first) / (s[i].first - s[i - 1].first);
                return Mix(s[i - 1].second, s[i].second, t);
            }
        }
        return s.back().second;
    };
}

Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / radius));
    };
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly; both 0 and 1 can occur.
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, float y, float period, std::uint32_t seed, int wrapX) {
    const float fx = x / period, fy = y / period;
    // Rounding down rather than towards zero keeps cells even across the origin: x = -5 with
    // period 10 lies halfway through cell -1.
    const float ix = std::floor(fx), iy = std::floor(fy);
    auto cx = static_cast<std::int32_t>(ix), cy = static_cast<std::int32_t>(iy);
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    std::int32_t nx = cx + 1;
    if (wrapX > 0) {
        // The remainder of a negative number is negative, so wrapX is added before the second one:
        // with wrapX 4, cell -1 becomes 3 and its right neighbour 0.
        cx = ((cx % wrapX) + wrapX) % wrapX;
        nx = (cx + 1) % wrapX;
    }
    const float a = Hash01(cx, cy, seed), b = Hash01(nx, cy, seed);
    const float c = Hash01(cx, cy + 1, seed), d = Hash01(nx, cy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fractal(float x, float y, float period, int octaves, std::uint32_t seed, int wrapX) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, period, seed + static_cast<std::uint32_t>(i) * 101u, wrapX) * weight;
        total += weight;
        weight *= 0.5f;
        period *= 0.5f;
        // Doubling the count as the period halves keeps the repeat width: 4 periods of 64 pixels
        // and 8 of 32 both span 256. Zero stays zero, meaning no wrap.
        wrapX *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, brings the result back to 0 to 1;
    // octaves must be at least 1.
    return sum / total;
}

}  // namespace assetgen
