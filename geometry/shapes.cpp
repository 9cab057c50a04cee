/*
 * Collision tests between spheres, boxes and capsules, vectors that push overlapping shapes apart,
 * and ray, plane and triangle queries. The box and capsule tests first find the shape's point
 * closest to the sphere's centre and then compare squared distances. The comparisons are strict,
 * so shapes that merely touch do not overlap. Nothing is stored between calls; push and hit are
 * written only when the function returns true.
 */
#include "geometry/shapes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace pemrok {
namespace {

// A point inside the box comes back unchanged. Half extents must not be negative, since std::clamp
// needs low <= high. With centre 0 and half extents 1, (3, 0.5, -2) becomes (1, 0.5, -1).
Vector3 ClampIntoBox(const AxisBox& box, Vector3 p) {
    const Vector3 low = box.center - box.halfExtent;
    const Vector3 high = box.center + box.halfExtent;
    return {std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y),
            std::clamp(p.z, low.z, high.z)};
}

// Measures the point along each box axis, limits that to the half extent and adds the parts up
// again. The axes must be perpendicular unit vectors for the projections to be distances.
Vector3 ClosestPointOnBox(const OrientedBox& box, Vector3 p) {
    const Vector3 d = p - box.center;
    const float h[3] = {box.halfExtent.x, box.halfExtent.y, box.halfExtent.z};
    Vector3 closest = box.center;
    for (int k = 0; k < 3; ++k) {
        float projection = Vec3Dot(box.axis[k], d);
        if (projection > h[k]) {
            projection = h[k];
        }
        if (projection < -h[k]) {
            projection = -h[k];
        }
        closest = closest + box.axis[k] * projection;
    }
    return closest;
}

}  // namespace

bool SphereOverlapsSphere(const Sphere& a, const Sphere& b) {
    const float reach = a.radius + b.radius;
    // Squares avoid a root. Radii 1 and 2 with centres 3 apart compare 9 < 9 and do not overlap.
    return Vec3LengthSq(b.center - a.center) < reach * reach;
}

bool AxisBoxOverlapsSphere(const AxisBox& box, const Sphere& sphere) {
    const Vector3 closest = ClampIntoBox(box, sphere.center);
    return sphere.radius * sphere.radius > Vec3LengthSq(closest - sphere.center);
}

bool OrientedBoxOverlapsSphere(const OrientedBox& box, const Sphere& sphere) {
    const Vector3 closest = ClosestPointOnBox(box, sphere.center);
    return sphere.radius * sphere.radius > Vec3LengthSq(closest - sphere.center);
}

bool RayNearSphere(Vector3 origin, Vector3 direction, const Sphere& sphere) {
    const float t = Vec3Dot(direction, sphere.center - origin);
    // A sphere behind the origin is measured from the origin itself. direction must have unit
    // length, because t is used as a distance along it.
    const Vector3 closest = t >= 0.0f ? origin + direction * t : origin;
    return sphere.radius * sphere.radius > Vec3LengthSq(sphere.center - closest);
}

bool IsOnPositiveXSide(Vector3 point) {
    return point.x > 0.0f;
}

bool SpherePushSphere(const Sphere& a, const Sphere& b, Vector3& push) {
    if (!SphereOverlapsSphere(a, b)) {
        return false;
    }
    const Vector3 d = b.center - a.center;
    const float distance = Vec3Length(d);
    // Coincident centres give no direction: report the overlap without moving anything
    // rather than a push of non-finite values.
    if (distance == 0.0f) {
        push = {};
        return true;
    }
    // Moving b by push brings it into contact with a. For radii 1 and 2 with centres 2 apart on x,
    // d = (2, 0, 0) is scaled by (3 - 2) / 2, giving (1, 0, 0).
    push = d * ((a.radius + b.radius - distance) / distance);
    return true;
}

// Reduces the capsule to one sphere at the segment point nearest the other centre. closest is set
// even when the result is false.
bool CapsuleHitsSphere(const Capsule& capsule, const Sphere& sphere, Vector3& closest,
                       Vector3& push) {
    const Vector3 e = capsule.end - capsule.start;
    const float lengthSq = Vec3LengthSq(e);
    if (lengthSq == 0.0f) {
        // A zero-length segment is its start point.
        closest = capsule.start;
    } else {
        Vector3 u;
        Vec3DivScalar(u, e, std::sqrt(lengthSq));
        const float t = Vec3Dot(u, sphere.center - capsule.start);
        if (t < 0.0f) {
            closest = capsule.start;
        } else if (lengthSq < t * t) {
            // Past the end when t exceeds the segment's length; comparing squares works because t
            // is not negative here.
            closest = capsule.end;
        } else {
            closest = capsule.start + u * t;
        }
    }
    // The sphere used is half as wide again as the capsule: radius 2 acts as 3.
    return SpherePushSphere(Sphere{closest, 1.5f * capsule.radius}, sphere, push);
}

bool AxisBoxPushSphere(const AxisBox& box, const Sphere& sphere, Vector3& push) {
    Vector3 v = ClampIntoBox(box, sphere.center) - sphere.center;
    if (Vec3NearlyEqual(v, 0.0f)) {
        // With the centre inside the box the difference is zero and has no direction; a tiny
        // diagonal stands in so the division below stays finite.
        v = {0.001f, 0.001f, 0.001f};
    }
    const float distanceSq = Vec3LengthSq(v);
    const float radiusSq = sphere.radius * sphere.radius;
    if (!(radiusSq > distanceSq)) {
        return false;
    }
    Vector3 direction;
    Vec3DivScalar(direction, v, std::sqrt(distanceSq));
    // The factor is negative, which turns the direction from sphere to box round, so the push
    // leads away from the box.
    push = direction * (distanceSq - radiusSq);
    return true;
}

bool OrientedBoxPushSphere(const OrientedBox& box, const Sphere& sphere, Vector3& push) {
    Vector3 v = ClosestPointOnBox(box, sphere.center) - sphere.center;
    const float distanceSq = Vec3LengthSq(v);
    const float radiusSq = sphere.radius * sphere.radius;
    if (!(radiusSq > distanceSq)) {
        return false;
    }
    // A centre inside the box gives no direction, so no push is reported, unlike in
    // AxisBoxPushSphere.
    if (std::sqrt(distanceSq) == 0.0f) {
        return false;
    }
    push = Vec3Normalize(v) * (distanceSq - radiusSq);
    return true;
}

// Narrows the stretch of the ray that lies between the box's two faces on each axis. On one axis,
// an origin at -5 heading towards + with half extent 1 enters at t = 4 and leaves at 6.
bool RayHitsOrientedBox(const OrientedBox& box, Vector3 direction, Vector3 origin, Vector3& hit) {
    const float h[3] = {box.halfExtent.x, box.halfExtent.y, box.halfExtent.z};
    // Starting at 0 makes an origin inside the box its own hit point.
    float tMin = 0.0f;
    float tMax = FLT_MAX;
    for (int k = 0; k < 3; ++k) {
        const float e = Vec3Dot(box.axis[k], direction);
        const float f = Vec3Dot(box.axis[k], origin - box.center);
        // The ray runs parallel to these two faces, so dividing by e is impossible; it misses
        // unless the origin lies between them.
        if (e == 0.0f) {
            if (f < -h[k] || f > h[k]) {
                return false;
            }
            continue;
        }
        float t1 = (h[k] - f) / e;
        float t2 = (-h[k] - f) / e;
        // A negative e reverses the order of the faces, and t1 has to be the entry.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (k > 0 && tMin > tMax) {
            return false;
        }
    }
    hit = origin + direction * tMin;
    return true;
}

// d is chosen so that p2 satisfies the plane equation. Swapping p0 and p1 turns the normal round.
Plane PlaneFromPoints(Vector3 p0, Vector3 p1, Vector3 p2) {
    Vector3 normal = Vec3Cross(p1 - p2, p0 - p2);
    Vec3Normalize(normal);
    return {normal.x, normal.y, normal.z, -Vec3Dot(normal, p2)};
}

// Returns 1 for a point ahead of the origin, 2 for one at or behind it, 0 for a parallel line that
// misses (point untouched) and -1 for a line within the plane. For the plane y = 0, origin (0, 2,
// 0) and direction (0, -1, 0), t is 2 and the result 1.
int LineHitsPlane(const Plane& plane, Vector3 origin, Vector3 direction, Vector3& point) {
    const Vector3 normal{plane.a, plane.b, plane.c};
    const float denominator = -Vec3Dot(normal, direction);
    const float numerator = Vec3Dot(normal, origin) + plane.d;
    if (denominator != 0.0f) {
        const float t = numerator / denominator;
        point = origin + direction * t;
        return t > 0.0f ? 1 : 2;
    }
    if (numerator != 0.0f) {
        return 0;
    }
    point = origin;
    return -1;
}

// Expects p in the triangle's plane and n on the side PlaneFromPoints gives for a, b, c in this
// order; the opposite normal rejects inner points. A point on an edge gives a zero and counts as
// inside.
bool PointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    const Vector3 pa = a - p;
    const Vector3 pb = b - p;
    const Vector3 pc = c - p;
    const float s1 = Vec3Dot(n, Vec3Cross(pc, pb));
    if (s1 < 0.0f) {
        return false;
    }
    const float s2 = Vec3Dot(n, Vec3Cross(pb, pa));
    if (s2 < 0.0f) {
        return false;
    }
    const float s3 = Vec3Dot(n, Vec3Cross(pa, pc));
    return s3 >= 0.0f && s3 * (s1 * s2) >= 0.0f;
}

}  // namespace pemrok
