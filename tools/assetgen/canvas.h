#pragma once
// The generator's drawing surface: float RGBA pixels, anti-aliased shapes given
// as signed distances, and PNG/JPG output. Pixel (i, j) has its centre at
// (i + 0.5, j + 0.5), so a cell from 32 to 64 covers pixels 32 … 63 exactly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour, every channel 0 … 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with the given alpha.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
// Scales the colour channels (darker below 1, lighter above), alpha kept.
Rgba Shade(Rgba c, float factor);
Rgba WithAlpha(Rgba c, float alpha);

// Signed distance in pixels from a point to a shape's edge, negative inside.
using Distance = std::function<float(float x, float y)>;
// Colour at a point, for gradients and textures.
using Paint = std::function<Rgba(float x, float y)>;

// Pixel rectangle, right and bottom exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Source-over of colour c whose alpha is further scaled by coverage.
    void Blend(int x, int y, Rgba c, float coverage);
    // Fills where distance < 0 within box, with a one-pixel anti-aliased edge.
    void Fill(Box box, const Distance& shape, const Paint& paint);
    void Fill(Box box, const Distance& shape, Rgba colour);
    // Same, but the edge is softened over `blur` pixels (shadows and glows).
    void FillSoft(Box box, const Distance& shape, Rgba colour, float blur);
    // Overwrites every pixel of box with paint (backgrounds).
    void Cover(Box box, const Paint& paint);
    // Source-over of another canvas with its top-left at (x, y).
    void Draw(const Canvas& source, int x, int y);
    // Colour multiply inside box (alpha kept), e.g. for shading a texture.
    void Multiply(Box box, const Paint& paint);

    Box Bounds() const { return {0, 0, width_, height_}; }

    void SavePng(const std::string& path) const;
    void SaveJpg(const std::string& path, int quality) const;

private:
    std::vector<std::uint8_t> Bytes(bool keepAlpha) const;

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// The canvas scaled to width × height, each pixel the average over its
// footprint: screens are painted at their on-screen size and stored at the
// texture size the game stretches back.
Canvas Resample(const Canvas& source, int width, int height);

// Shape helpers: each returns a signed distance in pixels.
Distance Circle(float cx, float cy, float radius);
Distance RoundBox(float x0, float y0, float x1, float y1, float radius);
Distance Capsule(float ax, float ay, float bx, float by, float halfWidth);
// Any simple polygon, points in order.
Distance Polygon(std::vector<float> xy);
Distance Ring(Distance shape, float halfWidth);  // a band along shape's edge
Distance Grow(Distance shape, float amount);     // positive grows
Distance Union(Distance a, Distance b);
Distance Intersect(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);

// Paint helpers.
Paint Solid(Rgba c);
// Linear gradient from (x0, y0) with colour a to (x1, y1) with colour b.
Paint Linear(float x0, float y0, Rgba a, float x1, float y1, Rgba b);
// Vertical gradient through several stops (positions in pixels, increasing).
Paint VerticalStops(std::vector<std::pair<float, Rgba>> stops);
Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer);

// Deterministic value noise in 0 … 1 with the given period in pixels; with
// wrapX > 0 it repeats every wrapX periods along x (for pictures that wrap).
float Noise(float x, float y, float period, std::uint32_t seed, int wrapX = 0);
// Sum of octaves of Noise, 0 … 1 (each octave halves the period and doubles wrapX).
float Fractal(float x, float y, float period, int octaves, std::uint32_t seed, int wrapX = 0);
// A hash in 0 … 1 for integer coordinates.
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

float Clamp01(float v);
float SmoothStep(float e0, float e1, float v);

}  // namespace assetgen
