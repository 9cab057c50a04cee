#pragma once
// The collision and picking tests of the match: overlaps and push-outs between a sphere
// and spheres, capsules and boxes, rays against spheres and boxes, and the plane and
// triangle tests of the field's areas. Outputs are written only on success unless noted.

#include "base/vector_math.h"

namespace pemrok {

struct Sphere {
    Vector3 center;
    float radius = 0;
};

// Aligned with the world axes; each half extent is half the box's size on that axis.
struct AxisBox {
    Vector3 center;
    Vector3 halfExtent;
};

// Half extent k is measured along the unit vector axis[k].
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtent;
    Vector3 axis[3];
};

// A segment with a radius.
struct Capsule {
    Vector3 start;
    Vector3 end;
    float radius = 0;
};

// (a, b, c) is the unit normal; points with a x + b y + c z + d = 0 lie on the plane.
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
};

// Every overlap is strict: shapes that just touch do not overlap.
bool SphereOverlapsSphere(const Sphere& a, const Sphere& b);
bool AxisBoxOverlapsSphere(const AxisBox& box, const Sphere& sphere);
bool OrientedBoxOverlapsSphere(const OrientedBox& box, const Sphere& sphere);
// Whether the ray passes within the radius; exact for a unit direction.
bool RayNearSphere(Vector3 origin, Vector3 direction, const Sphere& sphere);
// x > 0: the side of the board's centre line a point lies on.
bool IsOnPositiveXSide(Vector3 point);

// On overlap, push points from a to b with the penetration depth as length.
bool SpherePushSphere(const Sphere& a, const Sphere& b, Vector3& push);
// closest (always written) is the segment's point nearest the sphere centre; the test is
// SpherePushSphere with the capsule's radius widened by 1.5.
bool CapsuleHitsSphere(const Capsule& capsule, const Sphere& sphere, Vector3& closest,
                       Vector3& push);
// push points from the box's surface towards the sphere centre; its length is
// radius^2 - distance^2, a difference of squares that the callers use unchanged.
bool AxisBoxPushSphere(const AxisBox& box, const Sphere& sphere, Vector3& push);
// Like AxisBoxPushSphere, but a centre inside the box reports no contact.
bool OrientedBoxPushSphere(const OrientedBox& box, const Sphere& sphere, Vector3& push);
// Slab test; hit is the entry point (the origin itself when it lies inside the box).
bool RayHitsOrientedBox(const OrientedBox& box, Vector3 direction, Vector3 origin, Vector3& hit);

// normal = normalised((p1 - p2) x (p0 - p2)), d = -normal . p2.
Plane PlaneFromPoints(Vector3 p0, Vector3 p1, Vector3 p2);
// 1: hit ahead of the origin, 2: hit behind or at it, 0: parallel and off the plane
// (point untouched), -1: the line lies in the plane (point = origin).
int LineHitsPlane(const Plane& plane, Vector3 origin, Vector3 direction, Vector3& point);
// n is the normal of PlaneFromPoints(a, b, c); points on an edge count as inside.
bool PointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 n);

}  // namespace pemrok
