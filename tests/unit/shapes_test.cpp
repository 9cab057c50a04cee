/*
 * Checks the geometry functions against small cases whose answers can be worked out by hand:
 * overlaps, pushes, rays, lines, planes and triangles. Most tests run a table of named cases
 * through one function and print the name on a failure. Functions that return a point or a push
 * through a reference are first handed a marker vector, so the tests can tell a result that was
 * written from one that was left alone. Much of the table is about borders, such as shapes that
 * just touch, centres inside a box and capsules without length, because callers depend on how
 * those fall.
 */
#include "geometry/shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pemrok {
namespace {

// The marker lies far from any result expected here, so finding it again after a call means that
// the function did not write its output.
constexpr Vector3 kUntouched{-777, -777, -777};

void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Exact comparison is right here: -777 is held exactly by a float, and an untouched value has been
// through no arithmetic.
bool Untouched(Vector3 v) {
    return v.x == -777 && v.y == -777 && v.z == -777;
}

const AxisBox kUnitBox{{0, 0, 0}, {1, 1, 1}};

// The second value holds half sizes and the third the box's three axes. Centred on (0, 0, 10), the
// box therefore runs from 9 to 11 along z.
OrientedBox AlignedBox(Vector3 center) {
    return {center, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// The function calls sit in the table itself, so they have run before the loop starts and only
// their results are compared.
struct OverlapCase {
    const char* name;
    bool actual;
    bool expected;
};

// Touching does not count as an overlap. Spheres of radius 1 and 2 with centres 3 apart give
// false, and 2.99 apart gives true. At the box corner the gap is the square root of 2, about
// 1.414, so radius 1.4 misses.
TEST(Shapes, OverlapsAreStrict) {
    // h is the sine and cosine of 45 degrees, so the turned axes keep length 1. The point (1.2, 0,
    // 0) measures 1.2 x 0.707 = 0.85 along two of them, inside the half size of 1. The centre (2h,
    // 0, 2h) measures 2 along the first, which leaves a gap of 1 to the face.
    const float h = std::sqrt(0.5f);
    const OrientedBox turned{{0, 0, 0}, {1, 1, 1}, {{h, 0, h}, {0, 1, 0}, {-h, 0, h}}};
    const OverlapCase cases[] = {
        {"spheres_touching", SphereOverlapsSphere({{0, 0, 0}, 1}, {{3, 0, 0}, 2}), false},
        {"spheres_overlapping", SphereOverlapsSphere({{0, 0, 0}, 1}, {{2.99f, 0, 0}, 2}), true},
        {"axis_box_touching", AxisBoxOverlapsSphere(kUnitBox, {{2, 0, 0}, 1}), false},
        {"axis_box_overlapping", AxisBoxOverlapsSphere(kUnitBox, {{2, 0, 0}, 1.01f}), true},
        {"axis_box_corner", AxisBoxOverlapsSphere(kUnitBox, {{2, 2, 0}, 1.4f}), false},
        {"axis_box_centre_inside", AxisBoxOverlapsSphere(kUnitBox, {{0.5f, 0, 0}, 0.1f}), true},
        {"oriented_touching", OrientedBoxOverlapsSphere(AlignedBox({0, 0, 0}), {{0, 0, -2}, 1}),
         false},
        {"oriented_overlapping", OrientedBoxOverlapsSphere(turned, {{2 * h, 0, 2 * h}, 1.01f}),
         true},
        // (1.2, 0, 0) lies outside the unit box but inside the turned one.
        {"oriented_turned_inside", OrientedBoxOverlapsSphere(turned, {{1.2f, 0, 0}, 0.01f}), true},
        {"ray_passing_at_radius", RayNearSphere({0, 0, 0}, {1, 0, 0}, {{5, 1, 0}, 1}), false},
        {"ray_passing_inside", RayNearSphere({0, 0, 0}, {1, 0, 0}, {{5, 1, 0}, 1.01f}), true},
        {"ray_sphere_behind", RayNearSphere({0, 0, 0}, {1, 0, 0}, {{-5, 0.5f, 0}, 1}), false},
        {"ray_origin_in_sphere_behind", RayNearSphere({0, 0, 0}, {1, 0, 0}, {{-0.5f, 0, 0}, 1}),
         true},
        {"positive_x", IsOnPositiveXSide({0.001f, -5, 0}), true},
        {"zero_x", IsOnPositiveXSide({0, 5, 5}), false},
        {"negative_zero_x", IsOnPositiveXSide({-0.0f, 0, 0}), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// The depth is the sum of the radii less the distance: 1 + 1 - 1.5 = 0.5, along x from the first
// sphere to the second. Touching spheres return false and leave the output alone.
TEST(Shapes, SpherePushPointsFromAToBByTheDepth) {
    Vector3 push = kUntouched;
    ASSERT_TRUE(SpherePushSphere({{0, 0, 0}, 1}, {{1.5f, 0, 0}, 1}, push));
    ExpectVec(push, {0.5f, 0, 0});
    push = kUntouched;
    EXPECT_FALSE(SpherePushSphere({{0, 0, 0}, 1}, {{0, 2, 0}, 1}, push));
    EXPECT_TRUE(Untouched(push));
    // Coincident centres: an overlap with no direction, reported with a finite push.
    ASSERT_TRUE(SpherePushSphere({{1, 1, 1}, 1}, {{1, 1, 1}, 1}, push));
    ExpectVec(push, {0, 0, 0});
}

// The closest point is expected on misses too, while the push is written on hits only.
struct CapsuleCase {
    const char* name;
    Vector3 sphereCenter;
    bool hit;
    Vector3 closest;
    Vector3 push;
};

// The reach is 1.5 times the capsule's radius plus the sphere's radius. Beyond an end the closest
// point stays at that end: a centre at x = 11.5 is 1.5 from (10, 0, 0), so the depth is 2 - 1.5 =
// 0.5.
TEST(Shapes, CapsuleIsWidenedByHalf) {
    const Capsule bat{{0, 0, 0}, {10, 0, 0}, 1};
    const CapsuleCase cases[] = {
        // 1.5 x 1 + 0.5 = 2 > 1.9: a hit with depth 0.1.
        {"alongside_inside", {5, 1.9f, 0}, true, {5, 0, 0}, {0, 0.1f, 0}},
        {"alongside_outside", {5, 2.1f, 0}, false, {5, 0, 0}, kUntouched},
        {"beyond_end", {11.5f, 0, 0}, true, {10, 0, 0}, {0.5f, 0, 0}},
        {"before_start", {-3, 0, 0}, false, {0, 0, 0}, kUntouched},
    };
    for (const CapsuleCase& c : cases) {
        // Both outputs are reset for each case, so a result left over from the case before cannot
        // pass for a new one.
        Vector3 closest = kUntouched;
        Vector3 push = kUntouched;
        EXPECT_EQ(CapsuleHitsSphere(bat, {c.sphereCenter, 0.5f}, closest, push), c.hit) << c.name;
        ExpectVec(closest, c.closest);
        ExpectVec(push, c.push, 1e-5f);
    }
    Vector3 closest = kUntouched;
    Vector3 push = kUntouched;
    // Both ends are the same point, so the segment has no length to divide by. The closest point
    // must be that end itself.
    EXPECT_TRUE(CapsuleHitsSphere({{1, 1, 1}, {1, 1, 1}, 1}, {{1, 2, 1}, 0.5f}, closest, push));
    ExpectVec(closest, {1, 1, 1});
}

// With the centre inside the box, on its surface or just 0.01 outside, there is no usable
// direction to the nearest point, and a fixed short vector stands in for it. At a gap of 0.3 the
// real direction is used again.
TEST(Shapes, AxisBoxPushUsesTheReplacementVectorNearTheSurface) {
    const float k = 1.0f / std::sqrt(3.0f);
    for (const Vector3 center : {Vector3{1, 0, 0}, Vector3{0.5f, 0.2f, 0}, Vector3{1.01f, 0, 0}}) {
        Vector3 push = kUntouched;
        ASSERT_TRUE(AxisBoxPushSphere(kUnitBox, {center, 0.5f}, push)) << center.x;
        // Along (-1,-1,-1) with length radius^2 - |(0.001, 0.001, 0.001)|^2.
        const float length = 0.25f - 0.000003f;
        ExpectVec(push, {-k * length, -k * length, -k * length});
    }
    Vector3 push = kUntouched;
    ASSERT_TRUE(AxisBoxPushSphere(kUnitBox, {{1.3f, 0, 0}, 0.5f}, push));
    // Length 0.25 - 0.09: a difference of squares, pointing out of the box.
    ExpectVec(push, {0.16f, 0, 0});
    push = kUntouched;
    EXPECT_FALSE(AxisBoxPushSphere(kUnitBox, {{1.5f, 0, 0}, 0.5f}, push));
    EXPECT_TRUE(Untouched(push));
}

TEST(Shapes, OrientedBoxPushIgnoresACentreInside) {
    Vector3 push = kUntouched;
    // A centre inside gives no push here, although the overlap test reports a hit for such a
    // sphere and the axis box does push it. Callers cannot take a false result to mean that the
    // shapes are apart.
    EXPECT_FALSE(OrientedBoxPushSphere(AlignedBox({0, 0, 0}), {{0.5f, 0, 0}, 0.5f}, push));
    EXPECT_TRUE(Untouched(push));
    EXPECT_FALSE(OrientedBoxPushSphere(AlignedBox({0, 0, 0}), {{1.5f, 0, 0}, 0.5f}, push));
    EXPECT_TRUE(Untouched(push));
    ASSERT_TRUE(OrientedBoxPushSphere(AlignedBox({0, 0, 0}), {{1.3f, 0, 0}, 0.5f}, push));
    ExpectVec(push, {0.16f, 0, 0});
    // The same gap of 0.3 on the lower y face gives the same length, 0.25 - 0.09 = 0.16, with the
    // sign following the side the sphere is on.
    ASSERT_TRUE(OrientedBoxPushSphere(AlignedBox({0, 0, 0}), {{0, -1.3f, 0}, 0.5f}, push));
    ExpectVec(push, {0, -0.16f, 0});
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    Vector3 point;
};

// The hit is the point where the ray enters, whatever the length of its direction; a ray that
// starts inside reports its own origin. The slanted ray reaches z = 9 after 9 steps, so x = 9 x
// 0.05 = 0.45.
TEST(Shapes, RayAgainstOrientedBox) {
    const OrientedBox box = AlignedBox({0, 0, 10});
    const RayCase cases[] = {
        {"straight_in", {0, 0, 0}, {0, 0, 1}, true, {0, 0, 9}},
        {"long_direction", {0, 0, 0}, {0, 0, 2}, true, {0, 0, 9}},
        {"from_inside", {0.5f, -0.5f, 10.5f}, {0, 0, 1}, true, {0.5f, -0.5f, 10.5f}},
        {"slanted_in", {0, 0, 0}, {0.05f, 0, 1}, true, {0.45f, 0, 9}},
        {"pointing_away", {0, 0, 0}, {0, 0, -1}, false, kUntouched},
        {"passing_beside", {0, 0, 0}, {0.5f, 0, 1}, false, kUntouched},
        // Perpendicular to axis 2 and outside its slab: a miss wherever it lies on axis 1.
        {"outside_slab_2_low", {-5, 0, 12}, {1, 0, 0}, false, kUntouched},
        {"outside_slab_2_mid", {-5, 0.5f, 12}, {1, 0, 0}, false, kUntouched},
        {"outside_slab_2_far", {-5, 7, 12}, {1, 0, 0}, false, kUntouched},
        {"inside_slab_2", {-5, 0.5f, 10.5f}, {1, 0, 0}, true, {-1, 0.5f, 10.5f}},
    };
    for (const RayCase& c : cases) {
        Vector3 hit = kUntouched;
        // Direction comes before origin in this call, the reverse of the table and of
        // LineHitsPlane. Both are Vector3, so the compiler would not notice a swap.
        EXPECT_EQ(RayHitsOrientedBox(box, c.direction, c.origin, hit), c.hit) << c.name;
        ExpectVec(hit, c.point, 1e-5f);
    }
}

// The result is 1 for a crossing ahead, 2 for one behind or at the origin, 0 for a parallel line
// off the plane and -1 for a line lying in it. Only 0 leaves the point unwritten; -1 gives the
// origin back.
struct LineCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    int result;
    Vector3 point;
};

TEST(Shapes, LineAgainstPlaneHasFourResults) {
    const Plane ground = PlaneFromPoints({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    const LineCase cases[] = {
        {"ahead", {0, 5, 0}, {0, -1, 0}, 1, {0, 0, 0}},
        {"behind", {2, 5, 0}, {0, 1, 0}, 2, {2, 0, 0}},
        {"at_origin", {3, 0, 4}, {0, -1, 1}, 2, {3, 0, 4}},
        {"parallel_off", {0, 5, 0}, {1, 0, 0}, 0, kUntouched},
        {"in_plane", {3, 0, 4}, {1, 0, 0}, -1, {3, 0, 4}},
    };
    for (const LineCase& c : cases) {
        Vector3 point = kUntouched;
        EXPECT_EQ(LineHitsPlane(ground, c.origin, c.direction, point), c.result) << c.name;
        ExpectVec(point, c.point);
    }
}

// The plane satisfies ax + by + cz + d = 0, so at height 2 an upward normal gives 2 - 2 = 0.
// Swapping the first two points turns the normal over and changes the sign of d with it.
TEST(Shapes, PlaneFromPointsFollowsTheWinding) {
    const Plane up = PlaneFromPoints({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_FLOAT_EQ(up.b, 1.0f);
    EXPECT_FLOAT_EQ(up.d, -2.0f);
    const Plane down = PlaneFromPoints({1, 2, 0}, {0, 2, 0}, {0, 2, 1});
    EXPECT_FLOAT_EQ(down.b, -1.0f);
    EXPECT_FLOAT_EQ(down.d, 2.0f);
}

// The normal must come from the same winding as the corners, so it is taken from the plane built
// from a, b and c in that order. Borders count as inside: x + z is exactly 1 on the hypotenuse and
// 1.2 for the outside point.
TEST(Shapes, PointInTriangleCountsEdgesAndVertices) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
    const Plane plane = PlaneFromPoints(a, b, c);
    const Vector3 n{plane.a, plane.b, plane.c};
    const struct {
        const char* name;
        Vector3 p;
        bool inside;
    } cases[] = {
        {"inside", {0.25f, 0, 0.25f}, true},
        {"vertex_a", a, true},
        {"vertex_b", b, true},
        {"vertex_c", c, true},
        {"edge", {0.5f, 0, 0}, true},
        {"hypotenuse", {0.5f, 0, 0.5f}, true},
        {"outside", {0.6f, 0, 0.6f}, false},
        {"behind_a", {-0.1f, 0, 0.1f}, false},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(PointInTriangle(t.p, a, b, c, n), t.inside) << t.name;
    }
    // The other winding's normal puts an inside point outside.
    EXPECT_FALSE(PointInTriangle({0.25f, 0, 0.25f}, a, b, c, n * -1.0f));
}

}  // namespace
}  // namespace pemrok
