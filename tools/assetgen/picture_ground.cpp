// ground.png: the board's ground, 2048 × 2048 over the world square x −128 …
// 128, z 124 … −132 (u = (x + 128) / 256, v = (124 − z) / 256: the top is
// centre field, the right is first base), eight pixels a world unit.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/board_layout.h"
#include "tools/assetgen/picture_kit.h"

namespace assetgen {

namespace {

constexpr int kSize = 2048;
constexpr float kScale = kSize / 256.0f;

float Px(float x) {
    return (x + 128.0f) * kScale;
}
float Py(float z) {
    return (124.0f - z) * kScale;
}
float WorldX(float px) {
    return px / kScale - 128.0f;
}
float WorldZ(float py) {
    return 124.0f - py / kScale;
}

struct P2 {
    float x, z;
};

constexpr P2 kHome{static_cast<float>(board::kHomeX), static_cast<float>(board::kHomeZ)};
constexpr P2 kFirst{43, -45}, kSecond{0, -10}, kThird{-46, -45};

// A point on the foul line towards first base (side +1) or third (-1).
P2 FoulPoint(int side) {
    const board::Direction d = board::FoulLine(side);
    return {kHome.x + static_cast<float>(d.x) * 100, kHome.z + static_cast<float>(d.z) * 100};
}
constexpr P2 kMound{0, -40};

// A polygon from world points.
Distance WorldPolygon(std::vector<P2> points) {
    std::vector<float> xy;
    for (const P2& p : points) {
        xy.push_back(Px(p.x));
        xy.push_back(Py(p.z));
    }
    return Polygon(xy);
}

Distance WorldCircle(P2 c, float r) {
    return Circle(Px(c.x), Py(c.z), r * kScale);
}

Distance WorldLine(P2 a, P2 b, float halfWidth) {
    return Capsule(Px(a.x), Py(a.z), Px(b.x), Py(b.z), halfWidth * kScale);
}

Box WorldBounds(const std::vector<P2>& points, float margin) {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const P2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
    }
    return {static_cast<int>(Px(x0 - margin)), static_cast<int>(Py(z1 + margin)),
            static_cast<int>(Px(x1 + margin)) + 1, static_cast<int>(Py(z0 - margin)) + 1};
}

Box WorldBox(float x0, float z0, float x1, float z1) {
    return {static_cast<int>(Px(std::min(x0, x1))) - 4, static_cast<int>(Py(std::max(z0, z1))) - 4,
            static_cast<int>(Px(std::max(x0, x1))) + 5, static_cast<int>(Py(std::min(z0, z1))) + 5};
}

// Signed side of p against the line from home through `through` (> 0 on the
// side of second base).
float Side(P2 through, P2 p) {
    const float dx = through.x - kHome.x, dz = through.z - kHome.z;
    const float ex = kSecond.x - kHome.x, ez = kSecond.z - kHome.z;
    const float sign = (dx * ez - dz * ex) > 0 ? 1.0f : -1.0f;
    const float len = std::hypot(dx, dz);
    return sign * (dx * (p.z - kHome.z) - dz * (p.x - kHome.x)) / len;
}

// Distance (world units) into fair territory, negative in foul ground.
float FairDepth(P2 p) {
    return std::min(Side(FoulPoint(1), p), Side(FoulPoint(-1), p));
}

struct Verdict {
    const char* word;
    Rgba colour;
};
Verdict VerdictOf(int code) {
    switch (code) {
        case 0:
            return {"アウト", Hex(0xE53935)};
        case 1:
            return {"ヒット", Hex(0x1E88E5)};
        case 2:
            return {"2ベース", Hex(0xFB8C00)};
        case 3:
            return {"3ベース", Hex(0x8E24AA)};
        default:
            return {"ホームラン", Hex(0xFFB300)};
    }
}

void PaintGrass(Canvas& c) {
    c.Cover(c.Bounds(), [](float px, float py) {
        const P2 p{WorldX(px), WorldZ(py)};
        const float fair = FairDepth(p);
        // Mowing pattern: squares along the foul lines.
        const float a = Side(FoulPoint(-1), p) / 11.0f, b = Side(FoulPoint(1), p) / 11.0f;
        const bool light =
            (static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b))) % 2 == 0;
        Rgba grass = light ? Hex(0x5DBB63) : Hex(0x4FAA55);
        if (fair < 0.0f) grass = Hex(0x4A9E50);  // foul ground: one even shade
        const float n = Fractal(px, py, 96.0f, 3, 17);
        return Mix(grass, Shade(grass, 0.86f), n * 0.5f);
    });
}

void PaintInfield(Canvas& c) {
    const Rgba dirt = Hex(0xC8915A);
    const Paint dirtPaint = [dirt](float px, float py) {
        return Mix(dirt, Shade(dirt, 0.88f), Fractal(px, py, 40.0f, 3, 23));
    };
    const Distance fairWedge = [](float px, float py) {
        return -FairDepth({WorldX(px), WorldZ(py)}) * kScale;
    };
    // The skinned infield: an arc round the mound inside fair ground, the
    // circle round home plate, and the base paths.
    const Distance skin = Union(Intersect(WorldCircle(kMound, 55), Grow(fairWedge, 5 * kScale)),
                                WorldCircle(kHome, 17));
    c.Fill(WorldBox(-70, -125, 70, 20), Grow(skin, 2.0f), Hex(0x3E8E44));  // a darker lip
    c.Fill(WorldBox(-70, -125, 70, 20), skin, dirtPaint);
    // The infield grass inside the base paths.
    const Distance inner = Grow(WorldPolygon({kHome, kFirst, kSecond, kThird}), -7 * kScale);
    c.Fill(WorldBox(-50, -105, 50, -5), Subtract(inner, WorldCircle(kHome, 18)),
           [](float px, float py) {
               const P2 p{WorldX(px), WorldZ(py)};
               const bool light = (static_cast<int>(std::floor(Side(kThird, p) / 9.0f)) +
                                   static_cast<int>(std::floor(Side(kFirst, p) / 9.0f))) %
                                      2 ==
                                  0;
               return light ? Hex(0x5DBB63) : Hex(0x4FAA55);
           });
    // Cut-outs round the bases and the mound.
    for (P2 b : {kFirst, kSecond, kThird}) {
        c.Fill(WorldBox(b.x - 8, b.z - 8, b.x + 8, b.z + 8), WorldCircle(b, 6.5f), dirtPaint);
    }
    c.Fill(WorldBox(-9, -49, 9, -31), Grow(WorldCircle(kMound, 7), 2.0f), Hex(0x3E8E44));
    c.Fill(WorldBox(-9, -49, 9, -31), WorldCircle(kMound, 7),
           Radial(Px(0), Py(-40), 7 * kScale, Hex(0xD9A46C), Hex(0xBF8550)));
    // The rubber, just in front of where the pitcher stands.
    c.Fill(WorldBox(-3, -43, 3, -39), RoundBox(Px(-2), Py(-39.6f), Px(2), Py(-40.4f), 1),
           Hex(0xFFFFFF));
}

void PaintLines(Canvas& c) {
    const Rgba chalk = Hex(0xFFFFFF);
    // Foul lines from home plate out past the fence.
    const float reach = 260.0f;
    for (int side : {1, -1}) {
        const P2 line = FoulPoint(side);
        const float dx = line.x - kHome.x, dz = line.z - kHome.z, l = std::hypot(dx, dz);
        const P2 far{kHome.x + dx / l * reach, kHome.z + dz / l * reach};
        c.Fill(WorldBox(std::min(kHome.x, far.x), kHome.z, std::max(kHome.x, far.x), far.z),
               WorldLine(kHome, far, 0.45f), chalk);
    }
    // Batter's boxes round the bat's two pivots (x −10 and 8).
    for (float cx : {-10.5f, 8.5f}) {
        const Distance box = RoundBox(Px(cx - 4.5f), Py(-96.0f), Px(cx + 4.5f), Py(-110.0f), 2);
        c.Fill(WorldBox(cx - 6, -112, cx + 6, -94), Ring(box, 0.3f * kScale), chalk);
    }
    // Catcher's box behind the plate.
    c.Fill(WorldBox(-7, -122, 7, -108),
           Subtract(Ring(RoundBox(Px(-5), Py(-110.5f), Px(5), Py(-120.0f), 1), 0.25f * kScale),
                    RoundBox(Px(-5.5f), Py(-109.0f), Px(5.5f), Py(-111.5f), 0)),
           WithAlpha(chalk, 0.8f));
    // Home plate.
    const Distance plate = WorldPolygon(
        {{-2.6f, -100.4f}, {2.6f, -100.4f}, {2.6f, -103.0f}, {0.0f, -105.6f}, {-2.6f, -103.0f}});
    c.Fill(WorldBox(-4, -107, 4, -99), Grow(plate, 3.0f), Hex(0x2A2A2A));
    c.Fill(WorldBox(-4, -107, 4, -99), plate, Hex(0xFFFFFF));
    // The infield circle: a batted ball that stops inside it is out.
    const Distance ring = Ring(WorldCircle({1, -75}, 28), 0.22f * kScale);
    const Distance dashes = [](float px, float py) {
        const float a = std::atan2(py - Py(-75), px - Px(1));
        return (std::fabs(std::remainder(a * 48.0f / 3.14159265f, 2.0f)) - 0.55f) * 20.0f;
    };
    c.Fill(WorldBox(-28, -104, 30, -46), Intersect(ring, dashes), WithAlpha(chalk, 0.55f));
}

void PaintAreas(Canvas& c, const Fonts& fonts) {
    std::vector<TextField> words;  // kept alive while their shapes are drawn
    words.reserve(10);
    const auto places = board::Areas();
    for (int k = 0; k < 10; ++k) {
        const board::AreaPlace& place = places[k];
        const struct {
            float x, z, yawDegrees, halfLength;
        } a{static_cast<float>(place.x), static_cast<float>(place.z),
            static_cast<float>(place.yawDegrees), static_cast<float>(place.halfLength)};
        const Verdict v = VerdictOf(place.code);
        const float yaw = a.yawDegrees * 3.14159265f / 180.0f;
        const P2 t{std::sin(yaw), std::cos(yaw)};                                 // along the strip
        P2 n{std::cos(yaw), -std::sin(yaw)};                                      // across it
        if (n.x * (a.x - kHome.x) + n.z * (a.z - kHome.z) < 0) n = {-n.x, -n.z};  // away from home
        auto at = [&](float along, float across) {
            return P2{a.x + t.x * along + n.x * across, a.z + t.z * along + n.z * across};
        };
        auto beyond = [](P2 p) {  // the same bearing, out past the fence
            const float l = std::hypot(p.x, p.z);
            return P2{p.x / l * 126.0f, p.z / l * 126.0f};
        };
        const float L = a.halfLength;
        // The ground behind an arch strip up to the fence, tinted; then the strip.
        if (board::InArch(k)) {
            const std::vector<P2> zone = {at(-L, 2), at(L, 2), beyond(at(L, 2)), beyond(at(-L, 2))};
            c.Fill(WorldBounds(zone, 1), WorldPolygon(zone),
                   WithAlpha(Mix(v.colour, Hex(0xFFFFFF), 0.3f), 0.8f));
        }
        const std::vector<P2> corners = {at(-L, -2), at(L, -2), at(L, 2), at(-L, 2)};
        const Distance strip = WorldPolygon(corners);
        c.Fill(WorldBounds(corners, 1.5f), Grow(strip, 0.5f * kScale), Hex(0xFFFFFF));
        c.Fill(WorldBounds(corners, 1.5f), strip, v.colour);
        // The verdict in front of the strip, reading from home plate.
        words.emplace_back(fonts.gothic, v.word, 80.0f);
        const TextField& field = words.back();
        const float height = 8.5f * kScale;
        const float scale =
            std::min(height / field.InkHeight(), 2.0f * L * 0.8f * kScale / field.InkWidth());
        const float depth = field.InkHeight() * scale / kScale;
        const P2 centre = at(0, -2.0f - 1.6f - depth * 0.5f);
        const float angle = std::atan2(n.x, n.z);
        TextStyle style;
        style.fill = Solid(v.colour);
        style.bold = 0.12f * kScale;
        style.outline = Hex(0xFFFFFF);
        style.outlineWidth = 0.55f * kScale;
        style.shadow = WithAlpha(Hex(0x103010), 0.45f);
        style.shadowX = 0.35f * kScale;
        style.shadowY = 0.35f * kScale;
        style.shadowBlur = 0.6f * kScale;
        DrawText(c, Place(field, Px(centre.x), Py(centre.z), scale, angle, 3 * kScale), style);
    }
}

}  // namespace

void WriteGround(const std::string& dir, const Fonts& fonts) {
    Canvas c(kSize, kSize);
    PaintGrass(c);
    PaintInfield(c);
    PaintAreas(c, fonts);
    PaintLines(c);
    c.SavePng(dir + "/ground.png");
}

}  // namespace assetgen
