/*
 * Answers geometric questions about one box, sphere or capsule by switching on `kind`. Box code
 * turns the point or ray into the box's own axes and works there per axis, while sphere and
 * capsule code measures distance from the centre or from the nearest point of the capsule's
 * segment. Raycast first asks Contains to rule out a start inside, and OverlapsSphere rests on
 * ClosestPoint. Rotations must be unit quaternions, because the conjugate stands in for the
 * inverse throughout.
 */
#include "engine/physics/ColliderShape.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb {

namespace {

// Compared with direction components and with squared lengths alike, so a capsule segment shorter
// than 1e-4 counts as a point.
constexpr float kParallel = 1e-8f;

// The clamp keeps the index within the vector: an axis of -1 gives X and 7 gives Z.
Vec3 AxisVector(int axis) {
    Vec3 unit(0.0f);
    unit[std::clamp(axis, 0, 2)] = 1.0f;
    return unit;
}

// Projects the point onto the line and clamps to the ends. From (0,0,0) to (0,2,0), the point
// (1,3,0) gives t = 6 / 4 = 1.5, clamped to 1, so the end is returned. A segment of almost no
// length returns its start, which avoids dividing by zero.
Vec3 ClosestOnSegment(const Vec3& start, const Vec3& end, const Vec3& point) {
    Vec3 along = end - start;
    float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= kParallel) return start;
    float t = std::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f);
    return start + along * t;
}

// Nearest t >= 0 at which the ray meets the sphere's surface, from outside.
bool RaySphere(const Vec3& origin, const Vec3& direction, const Vec3& center, float radius, float& t) {
    // Solves t² + 2bt + c = 0, whose leading factor is 1 only for a unit direction. From (-5,0,0)
    // along +X to a unit sphere at the origin, b = -5, c = 24, the discriminant is 1 and t = 4. A
    // sphere behind the origin still writes a negative t, so use t only when the result is true.
    Vec3 offset = origin - center;
    float b = glm::dot(offset, direction);
    float c = glm::dot(offset, offset) - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

bool NearlyEqual(const Vec3& a, const Vec3& b, float tolerance) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(tolerance)));
}

}  // namespace

Vec3 ColliderShape::SegmentStart() const { return center - rotation * AxisVector(axis) * halfSegment; }
Vec3 ColliderShape::SegmentEnd() const { return center + rotation * AxisVector(axis) * halfSegment; }

Bounds ColliderShape::bounds() const {
    switch (kind) {
        case Kind::Box: {
            // Each turned axis adds the absolute value of its components times its half extent,
            // which reaches the farthest corner. Half extents (2,1,1) turned 90 degrees about Z
            // give (1,2,1).
            glm::mat3 basis = glm::mat3_cast(rotation);
            Vec3 extents = glm::abs(basis[0]) * halfExtents.x + glm::abs(basis[1]) * halfExtents.y +
                           glm::abs(basis[2]) * halfExtents.z;
            return {center, extents};
        }
        case Kind::Sphere:
            return {center, Vec3(radius)};
        case Kind::Capsule: {
            Vec3 reach = glm::abs(rotation * AxisVector(axis)) * halfSegment;
            return {center, reach + Vec3(radius)};
        }
    }
    return {};
}

ColliderShape ColliderShape::InFrame(const Vec3& framePosition, const Quat& frameRotation) const {
    ColliderShape local = *this;
    // The position is subtracted before turning, and FromFrame undoes this in reverse order.
    // Normalizing keeps rounding from building up over repeated conversions.
    Quat inverse = glm::conjugate(frameRotation);
    local.center = inverse * (center - framePosition);
    local.rotation = glm::normalize(inverse * rotation);
    return local;
}

ColliderShape ColliderShape::FromFrame(const Vec3& framePosition, const Quat& frameRotation) const {
    ColliderShape world = *this;
    world.center = framePosition + frameRotation * center;
    world.rotation = glm::normalize(frameRotation * rotation);
    return world;
}

bool ColliderShape::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                            Vec3& normal) const {
    // Contains excludes the surface, so a ray that starts exactly on it and heads inwards can
    // still hit at distance 0.
    if (Contains(origin)) return false;
    float t = std::numeric_limits<float>::infinity();
    switch (kind) {
        case Kind::Box: {
            Quat inverse = glm::conjugate(rotation);
            Vec3 localOrigin = inverse * (origin - center);
            Vec3 localDirection = inverse * direction;
            // The ray is inside the box between its latest entry and its earliest exit over the
            // three pairs of faces. With half extents 1, a ray from (-3,0,0) along +X enters at 2
            // and leaves at 4.
            float entry = -std::numeric_limits<float>::infinity();
            float exit = std::numeric_limits<float>::infinity();
            int entryAxis = 0;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to a pair of faces never crosses them: it misses if it starts
                // outside them, and otherwise this axis sets no limit. Dividing here could give
                // infinities or NaN.
                if (std::abs(localDirection[i]) < kParallel) {
                    if (std::abs(localOrigin[i]) > halfExtents[i]) return false;
                    continue;
                }
                float near = (-halfExtents[i] - localOrigin[i]) / localDirection[i];
                float far = (halfExtents[i] - localOrigin[i]) / localDirection[i];
                if (near > far) std::swap(near, far);
                if (near > entry) {
                    entry = near;
                    entryAxis = i;
                }
                exit = std::min(exit, far);
                if (entry > exit) return false;
            }
            // A negative entry means the box lies behind the origin.
            if (entry < 0.0f) return false;
            t = entry;
            Vec3 localNormal(0.0f);
            // The face entered looks against the ray, so its normal takes the opposite sign on the
            // entry axis.
            localNormal[entryAxis] = localDirection[entryAxis] > 0.0f ? -1.0f : 1.0f;
            normal = rotation * localNormal;
            break;
        }
        case Kind::Sphere:
            if (!RaySphere(origin, direction, center, radius, t)) return false;
            normal = glm::normalize(origin + direction * t - center);
            break;
        case Kind::Capsule: {
            Vec3 start = SegmentStart();
            Vec3 end = SegmentEnd();
            Vec3 along = end - start;
            float lengthSquared = glm::dot(along, along);
            Vec3 fromStart = origin - start;
            float alongDirection = glm::dot(along, direction);
            float a = lengthSquared - alongDirection * alongDirection;
            // The side wall, when the ray is not parallel to the axis.
            if (lengthSquared > kParallel && a > kParallel) {
                // Intersects the endless cylinder around the segment. Every term is scaled by
                // lengthSquared, which saves normalizing `along`.
                float alongOrigin = glm::dot(along, fromStart);
                float b = lengthSquared * glm::dot(direction, fromStart) - alongOrigin * alongDirection;
                float c = lengthSquared * glm::dot(fromStart, fromStart) - alongOrigin * alongOrigin -
                          radius * radius * lengthSquared;
                float discriminant = b * b - a * c;
                if (discriminant >= 0.0f) {
                    float wall = (-b - std::sqrt(discriminant)) / a;
                    // Height carries the same scale: 0 is the start and lengthSquared the end, so
                    // a segment of length 2 runs from 0 to 4. Wall hits outside that range belong
                    // to the end spheres.
                    float height = alongOrigin + wall * alongDirection;
                    if (wall >= 0.0f && height > 0.0f && height < lengthSquared) t = wall;
                }
            }
            float cap;
            // Whole spheres are tested, including the halves buried in the capsule. A ray from
            // outside reaches the outer surface before a buried half, so the smallest t is right.
            if (RaySphere(origin, direction, start, radius, cap)) t = std::min(t, cap);
            if (RaySphere(origin, direction, end, radius, cap)) t = std::min(t, cap);
            if (!std::isfinite(t)) return false;
            Vec3 point = origin + direction * t;
            normal = glm::normalize(point - ClosestOnSegment(start, end, point));
            break;
        }
    }
    // `distance` is untouched on a miss, but `normal` may already have been written.
    if (t > maxDistance) return false;
    distance = t;
    return true;
}

Vec3 ColliderShape::ClosestPoint(const Vec3& point) const {
    switch (kind) {
        case Kind::Box: {
            Vec3 local = glm::conjugate(rotation) * (point - center);
            // A point inside the box is unchanged by the clamp, apart from rounding.
            return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
        }
        case Kind::Sphere: {
            Vec3 offset = point - center;
            float length = glm::length(offset);
            // The inside case also covers a point at the very centre, so the division never sees a
            // zero length. With radius 1, an offset of (4,0,0) is scaled by 1/4.
            return length <= radius ? point : center + offset * (radius / length);
        }
        case Kind::Capsule: {
            Vec3 axisPoint = ClosestOnSegment(SegmentStart(), SegmentEnd(), point);
            Vec3 offset = point - axisPoint;
            float length = glm::length(offset);
            return length <= radius ? point : axisPoint + offset * (radius / length);
        }
    }
    return point;
}

// Every comparison is strict, so surface points are outside and a box with a zero half extent
// contains nothing.
bool ColliderShape::Contains(const Vec3& point) const {
    switch (kind) {
        case Kind::Box:
            return glm::all(glm::lessThan(glm::abs(glm::conjugate(rotation) * (point - center)), halfExtents));
        case Kind::Sphere:
            return glm::dot(point - center, point - center) < radius * radius;
        case Kind::Capsule: {
            Vec3 offset = point - ClosestOnSegment(SegmentStart(), SegmentEnd(), point);
            return glm::dot(offset, offset) < radius * radius;
        }
    }
    return false;
}

bool ColliderShape::ContainsSphere(const Vec3& sphereCenter, float sphereRadius) const {
    switch (kind) {
        case Kind::Box: {
            Vec3 local = glm::abs(glm::conjugate(rotation) * (sphereCenter - center));
            // The ball must clear the faces on each axis, and touching is allowed: with half
            // extent 2, a ball of radius 1 centred 1 from the middle just fits.
            return glm::all(glm::lessThanEqual(local + Vec3(sphereRadius), halfExtents));
        }
        case Kind::Sphere:
            return sphereRadius <= radius && glm::length(sphereCenter - center) + sphereRadius <= radius;
        case Kind::Capsule: {
            Vec3 offset = sphereCenter - ClosestOnSegment(SegmentStart(), SegmentEnd(), sphereCenter);
            return sphereRadius <= radius && glm::length(offset) + sphereRadius <= radius;
        }
    }
    return false;
}

float ColliderShape::BoundingRadius() const {
    switch (kind) {
        case Kind::Box: return glm::length(halfExtents);
        case Kind::Sphere: return radius;
        case Kind::Capsule: return halfSegment + radius;
    }
    return 0.0f;
}

bool ColliderShape::OverlapsSphere(const Vec3& sphereCenter, float sphereRadius) const {
    // For a centre inside the solid the nearest point is the centre itself, so the offset is about
    // zero. Touching counts as overlap.
    Vec3 offset = ClosestPoint(sphereCenter) - sphereCenter;
    return glm::dot(offset, offset) <= sphereRadius * sphereRadius;
}

// The dot product of two unit quaternions is the cosine of half the angle between them, and its
// absolute value is taken because q and -q are the same rotation. A tolerance of 0.01 asks for at
// least 0.9999, about 1.6 degrees.
bool ColliderShape::NearlyEquals(const ColliderShape& other, float tolerance) const {
    return kind == other.kind && axis == other.axis && NearlyEqual(center, other.center, tolerance) &&
           NearlyEqual(halfExtents, other.halfExtents, tolerance) &&
           std::abs(radius - other.radius) <= tolerance && std::abs(halfSegment - other.halfSegment) <= tolerance &&
           std::abs(glm::dot(rotation, other.rotation)) >= 1.0f - tolerance * tolerance;
}

}  // namespace hb
