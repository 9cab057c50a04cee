// The board, new_map: ground, outer fence, dividers, foul planes, backstop and apron, and
// the ten area markers as bones. Laid out in world units (after the game's scale
// (30, 30, 40) and move (0, 0, 4)) and converted to model units when stored.
//
// Textures: object 0 (ground) maps ground.png over the square x -128..128, z 124..-132
// (u = (x + 128) / 256, v = (124 - z) / 256: the picture's top is centre field, its right
// is first base). Objects 1, 2 and 4 use bands of wall.png: v 0..0.5 the fence's inner
// face, v 0.5..0.625 tops, v 0.625..0.75 block sides and the fence's outside, v 0.75..1
// the apron round the board; u repeats every 12 units along a wall (24 on the apron).
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/board_layout.h"
#include "tools/assetgen/model_parts.h"

namespace assetgen {
namespace {

constexpr double kFenceRadius = 114;  // outfield arc round the origin
constexpr double kFenceHeight = 6;
// The fence's thickness: more than a ball at full speed carries past its face in a frame,
// so that such a ball is turned back before it reaches the outer face.
constexpr double kFenceTop = 3;
constexpr double kBackZ = -125;       // behind home plate
constexpr double kSideOffset = 30;    // side fences: this far outside the foul lines
constexpr double kApronRadius = 140;  // the table round the board
constexpr double kWallRepeat = 12;
constexpr double kCornerRadius = 14;  // the back corners' rounding
constexpr double kFenceOverlap = 2;   // how far each fence face runs past its corners
constexpr Vec3 kHome = {board::kHomeX, 0, board::kHomeZ};

Vec3 FoulDirection(int side) {
    const board::Direction d = board::FoulLine(side);
    return {d.x, 0, d.z};
}

constexpr double kAreaHalfHeight = 2.5;

Vec3 ToModel(Vec3 p) {
    return {p.x / 30, p.y / 30, (p.z - 4) / 40};
}
// A normal that the game's bake (multiply by the scale, then normalise) turns into n.
Vec3 NormalToModel(Vec3 n) {
    return Normalized({n.x / 30, n.y / 30, n.z / 40});
}

double GroundU(Vec3 p) {
    return (p.x + 128) / 256;
}
double GroundV(Vec3 p) {
    return (124 - p.z) / 256;
}

// Unit normal of the line from a to b (in the ground plane) on the side of `towards`.
Vec3 LineNormal(Vec3 a, Vec3 b, Vec3 towards) {
    Vec3 d = Normalized(b - a);
    Vec3 n = {d.z, 0, -d.x};
    if (Dot(towards - a, n) < 0) n = -n;
    return n;
}

struct Boundary {
    std::vector<Vec3> points;  // convex, in order of increasing angle round the origin
    std::vector<bool> back;    // segment j (points j to j + 1) is the wall behind home
};

// Where the line p + d t (t > 0) meets the circle of radius r round the origin.
Vec3 LineCircle(Vec3 p, Vec3 d, double r) {
    const double b = Dot(p, d), c = Dot(p, p) - r * r;
    return p + d * (-b + std::sqrt(b * b - c));
}

struct Corner {
    Vec3 start, end;        // where the rounding leaves the incoming and meets the outgoing wall
    std::vector<Vec3> arc;  // from start, up to but not including end
};

// The corner at `corner` of the walls from `before` and to `after`, rounded with the
// given radius.
Corner RoundCorner(Vec3 before, Vec3 corner, Vec3 after, double radius) {
    const Vec3 u1 = Normalized(corner - before), u2 = Normalized(after - corner);
    const double turn = std::acos(std::clamp(Dot(u1, u2), -1.0, 1.0));
    const double tangent = radius * std::tan(turn / 2);
    Corner c;
    c.start = corner - u1 * tangent;
    c.end = corner + u2 * tangent;
    const Vec3 inward = Normalized(u2 - u1 * Dot(u1, u2));
    const Vec3 centre = c.start + inward * radius;
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        const double f = double(i) / kSteps;
        c.arc.push_back(centre +
                        Normalized((c.start - centre) * (1 - f) + (c.end - centre) * f) * radius);
    }
    return c;
}

Boundary MakeBoundary() {
    const Vec3 second = {0, 0, -10};
    const Vec3 upRight = FoulDirection(1), upLeft = FoulDirection(-1);
    const Vec3 outRight = -LineNormal(kHome, kHome + upRight, second);
    const Vec3 outLeft = -LineNormal(kHome, kHome + upLeft, second);
    const Vec3 sideRight = kHome + outRight * kSideOffset;
    const Vec3 sideLeft = kHome + outLeft * kSideOffset;
    const Vec3 topRight = LineCircle(sideRight, upRight, kFenceRadius);
    const Vec3 topLeft = LineCircle(sideLeft, upLeft, kFenceRadius);
    const Vec3 backRight = sideRight + upRight * ((kBackZ - sideRight.z) / upRight.z);
    const Vec3 backLeft = sideLeft + upLeft * ((kBackZ - sideLeft.z) / upLeft.z);

    Boundary b;
    auto add = [&b](Vec3 p, bool backSegment) {
        b.points.push_back(p);
        b.back.push_back(backSegment);
    };
    const double a0 = std::atan2(topLeft.x, topLeft.z), a1 = std::atan2(topRight.x, topRight.z);
    const int arcSteps = static_cast<int>(std::ceil((a1 - a0) / (5.0 * kPi / 180)));
    for (int i = 0; i < arcSteps; ++i) {
        const double a = a0 + (a1 - a0) * i / arcSteps;
        add({kFenceRadius * std::sin(a), 0, kFenceRadius * std::cos(a)}, false);
    }
    auto straight = [&add](Vec3 from, Vec3 to, int steps, bool backSegment) {
        for (int i = 0; i < steps; ++i) add(from + (to - from) * (double(i) / steps), backSegment);
    };
    // The back corners are rounded: the fence turns the ball back only where the ball's
    // foot on a face lies inside that face, and a sharp corner leaves a wedge outside
    // both faces through which a foul ball behind home plate could leave the board.
    const Corner right = RoundCorner(topRight, backRight, backLeft, kCornerRadius);
    const Corner left = RoundCorner(backRight, backLeft, topLeft, kCornerRadius);
    straight(topRight, right.start, 4, false);
    // The rounding belongs to the back wall: no top and no outer face, so that a ball
    // carried through it is not pushed further out.
    for (const Vec3& p : right.arc) add(p, true);
    straight(right.end, left.start, 2, true);
    for (const Vec3& p : left.arc) add(p, true);
    straight(left.end, topLeft, 4, false);
    return b;
}

// The ground: rings shrinking the boundary towards the origin, textured in world space.
Mesh MakeGround(const Boundary& b) {
    Mesh m;
    m.name = "ground";
    const Vec3 up = {0, 1, 0};
    const int n = static_cast<int>(b.points.size());
    const double rings[] = {0.25, 0.5, 0.75, 1.0};
    auto vertex = [&](Vec3 p) { return m.Add({p, up, GroundU(p), GroundV(p), 0xFFFFFFFF}); };
    const int centre = vertex({0, 0, 0});
    std::vector<int> previous(n, centre);
    for (double f : rings) {
        std::vector<int> ring(n);
        for (int j = 0; j < n; ++j) ring[j] = vertex(b.points[j] * f);
        for (int j = 0; j < n; ++j) {
            const int k = (j + 1) % n;
            if (previous[j] == centre) {
                m.Triangle(centre, ring[j], ring[k], up);
            } else {
                m.Triangle(previous[j], ring[j], ring[k], up);
                m.Triangle(previous[j], ring[k], previous[k], up);
            }
        }
        previous = ring;
    }
    return m;
}

struct WallSegment {
    Vec3 a, b;      // inner edge at ground level
    Vec3 inward;    // towards the field
    double s0, s1;  // distance along the fence
    bool back;
};

std::vector<WallSegment> Segments(const Boundary& b) {
    std::vector<WallSegment> segments;
    const int n = static_cast<int>(b.points.size());
    double s = 0;
    for (int j = 0; j < n; ++j) {
        const Vec3 p = b.points[j], q = b.points[(j + 1) % n];
        const double length = Length(q - p);
        segments.push_back({p, q, LineNormal(p, q, {0, 0, 0}), s, s + length, b.back[j]});
        s += length;
    }
    return segments;
}

// Outer corner of the fence's top at boundary point j (mitred between its two segments).
Vec3 OuterCorner(const std::vector<WallSegment>& segments, int j) {
    const int n = static_cast<int>(segments.size());
    const Vec3 n0 = -segments[(j + n - 1) % n].inward, n1 = -segments[j].inward;
    const Vec3 mid = Normalized(n0 + n1);
    return segments[j].a + mid * (kFenceTop / Dot(mid, n1));
}

// The outer wall: only faces towards the field (the ball's touch test reads every face of
// this object), and a top on every side but the one behind home plate, which the
// broadcast camera looks over.
Mesh MakeFence(const std::vector<WallSegment>& segments) {
    Mesh m;
    m.name = "fence";
    const int n = static_cast<int>(segments.size());
    const Vec3 up = {0, 1, 0}, top = {0, kFenceHeight, 0};
    for (const WallSegment& w : segments) {
        // Each face runs on past both its corners, hidden behind its neighbour: the ball
        // is turned back only where its foot lies inside a face, and at a bare corner a
        // fast ball carried just behind both faces would find neither.
        const Vec3 along = Normalized(w.b - w.a);
        const Vec3 a = w.a - along * kFenceOverlap, b = w.b + along * kFenceOverlap;
        const Vec3 c[4] = {a + top, b + top, b, a};
        const double u0 = (w.s0 - kFenceOverlap) / kWallRepeat;
        const double u1 = (w.s1 + kFenceOverlap) / kWallRepeat;
        const double uv[4][2] = {{u0, 0.01}, {u1, 0.01}, {u1, 0.49}, {u0, 0.49}};
        m.FlatQuad(c, w.inward, uv, Grey(Shade(w.inward, 0.72)));
    }
    for (int j = 0; j < n; ++j) {
        const WallSegment& w = segments[j];
        if (w.back) continue;
        const Vec3 oa = OuterCorner(segments, j), ob = OuterCorner(segments, (j + 1) % n);
        const Vec3 c[4] = {w.a + top, w.b + top, ob + top, oa + top};
        const double u0 = w.s0 / kWallRepeat, u1 = w.s1 / kWallRepeat;
        const double uv[4][2] = {{u0, 0.51}, {u1, 0.51}, {u1, 0.615}, {u0, 0.615}};
        m.FlatQuad(c, up, uv, 0xFFFFFFFF);
    }
    return m;
}

// Where the ray from the origin at angle a (round y, from +z towards +x) leaves the
// boundary.
double BoundaryRadius(const std::vector<WallSegment>& segments, double a) {
    const Vec3 d = {std::sin(a), 0, std::cos(a)};
    double best = 1e9;
    for (const WallSegment& w : segments) {
        const double den = Dot(d, w.inward);
        if (den >= 0) continue;  // only walls the ray runs into from inside
        best = std::min(best, Dot(w.a, w.inward) / den);
    }
    return best;
}

Vec3 AreaAxis(const board::AreaPlace& a) {
    const double t = a.yawDegrees * kPi / 180;
    return {std::sin(t), 0, std::cos(t)};
}

// Blocks the ball glides off: a low divider at each joint between neighbouring areas
// of the arch, from the strips' centre line to the fence, so that a ball touching one
// has already reached an area.
Mesh MakeDividers(const std::vector<WallSegment>& segments) {
    Mesh m;
    m.name = "dividers";
    const auto areas = board::Areas();
    std::vector<int> arch;
    for (int k = 0; k < 10; ++k) {
        if (board::InArch(k)) arch.push_back(k);
    }
    for (std::size_t j = 0; j + 1 < arch.size(); ++j) {
        const int k = arch[j], next = arch[j + 1];
        const board::AreaPlace& a = areas[k];
        const board::AreaPlace& b = areas[next];
        // Strip k runs from left to right along +axis for areas 1-5 and -axis for 6-10.
        const Vec3 da = AreaAxis(a) * (k < 5 ? 1.0 : -1.0);
        const Vec3 db = AreaAxis(b) * (next < 5 ? 1.0 : -1.0);
        const Vec3 endA = Vec3{a.x, 0, a.z} + da * a.halfLength;
        const Vec3 startB = Vec3{b.x, 0, b.z} - db * b.halfLength;
        const Vec3 mid = (endA + startB) * 0.5;
        const double angle = std::atan2(mid.x, mid.z);
        const Vec3 radial = {std::sin(angle), 0, std::cos(angle)};
        const Vec3 side = {radial.z, 0, -radial.x};
        const double r0 = std::max(Length(endA), Length(startB));
        const double r1 = BoundaryRadius(segments, angle) - 0.05;
        const double halfWidth = 0.5, height = 2.0;
        const Vec3 up = {0, height, 0};
        const Vec3 in = radial * r0, out = radial * r1;
        const double len = (r1 - r0) / kWallRepeat;
        // two long sides, the inner end and the top; the outer end rests on the fence
        for (double sgn : {1.0, -1.0}) {
            const Vec3 o = side * (halfWidth * sgn);
            const Vec3 c[4] = {in + o + up, out + o + up, out + o, in + o};
            const double uv[4][2] = {{0, 0.635}, {len, 0.635}, {len, 0.685}, {0, 0.685}};
            m.FlatQuad(c, side * sgn, uv, Grey(Shade(side * sgn, 0.7)));
        }
        const Vec3 o = side * halfWidth;
        const Vec3 end[4] = {in - o + up, in + o + up, in + o, in - o};
        const double uvEnd[4][2] = {{0, 0.635}, {0.1, 0.635}, {0.1, 0.685}, {0, 0.685}};
        m.FlatQuad(end, -radial, uvEnd, Grey(Shade(-radial, 0.7)));
        const Vec3 top[4] = {in - o + up, out - o + up, out + o + up, in + o + up};
        const double uvTop[4][2] = {{0, 0.52}, {len, 0.52}, {len, 0.6}, {0, 0.6}};
        m.FlatQuad(top, {0, 1, 0}, uvTop, 0xFFFFFFFF);
    }
    return m;
}

// The foul planes: a quad along the line from home plate through first base (faces 0
// and 1) and one through third base (faces 2 and 3), each facing fair territory.
Mesh MakeFoulPlanes() {
    Mesh m;
    m.name = "foul";
    const Vec3 second = {0, 0, -10};
    for (int side : {1, -1}) {
        const Vec3 d = FoulDirection(side);
        const Vec3 fair = LineNormal(kHome, kHome + d, second);
        const Vec3 p = kHome - d * 30, q = kHome + d * 260;
        const Vec3 lo = {0, -10, 0}, hi = {0, 30, 0};
        const Vec3 c[4] = {p + hi, q + hi, q + lo, p + lo};
        const double uv[4][2] = {};
        m.FlatQuad(c, fair, uv, 0xFFFFFFFF);
    }
    return m;
}

// Object 4: the backstop behind the judge box, the fence's outer faces and the apron,
// all faces the ball never reaches from inside the fence.
Mesh MakeOuterBlocks(const std::vector<WallSegment>& segments) {
    Mesh m;
    m.name = "blocks";
    AddBox(m, {-16, 0, -123.5}, {16, 1.0, -122}, 0b110111u, [](int face) {
        if (face == 2) return UvRect{0, 0.52, 32 / kWallRepeat, 0.6};
        const double len = (face < 2 ? 1.5 : 32) / kWallRepeat;
        return UvRect{0, 0.635, len, 0.66};
    });
    const int n = static_cast<int>(segments.size());
    const Vec3 top = {0, kFenceHeight, 0};
    for (int j = 0; j < n; ++j) {
        const WallSegment& w = segments[j];
        if (w.back) continue;
        const Vec3 oa = OuterCorner(segments, j), ob = OuterCorner(segments, (j + 1) % n);
        const Vec3 c[4] = {ob + top, oa + top, oa, ob};
        const double u0 = w.s0 / kWallRepeat, u1 = w.s1 / kWallRepeat;
        const double uv[4][2] = {{u1, 0.635}, {u0, 0.635}, {u0, 0.74}, {u1, 0.74}};
        m.FlatQuad(c, -w.inward, uv, Grey(Shade(-w.inward, 0.7)));
    }
    const Vec3 up = {0, 1, 0};
    for (const WallSegment& w : segments) {
        const Vec3 oa = w.a * (kApronRadius / Length(w.a));
        const Vec3 ob = w.b * (kApronRadius / Length(w.b));
        const double u0 = w.s0 / (2 * kWallRepeat), u1 = w.s1 / (2 * kWallRepeat);
        const Vec3 c[4] = {oa, ob, w.b, w.a};
        const double uv[4][2] = {{u0, 0.76}, {u1, 0.76}, {u1, 0.99}, {u0, 0.99}};
        m.FlatQuad(c, up, uv, 0xFFFFFFFF);
    }
    return m;
}

}  // namespace

Model BuildBoard() {
    const Boundary boundary = MakeBoundary();
    const std::vector<WallSegment> segments = Segments(boundary);
    Model model;
    model.objects.push_back(MakeGround(boundary));
    model.objects.push_back(MakeFence(segments));
    model.objects.push_back(MakeDividers(segments));
    model.objects.push_back(MakeFoulPlanes());
    model.objects.push_back(MakeOuterBlocks(segments));
    for (Mesh& m : model.objects) m.Transform(ToModel, NormalToModel);

    model.bones.push_back({"board", {0, 0, 0}, -1});
    const auto areas = board::Areas();
    for (int k = 0; k < 10; ++k) {
        const board::AreaPlace& a = areas[k];
        const Vec3 centre = {a.x / 30, kAreaHalfHeight / 30, a.z / 40};
        model.bones.push_back({"area" + std::to_string(k + 1), centre, 0});
    }
    return model;
}

}  // namespace assetgen
