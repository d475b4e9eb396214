/*
 * Implements the scalar, vector and rotation helpers, which keep no state; SmoothDamp's velocity
 * belongs to its caller. Angles are passed in degrees and turned into radians only around the
 * trigonometric calls. The interpolating functions clamp t to 0..1, except LerpUnclamped. Several
 * functions test for lengths near zero first and return a fallback instead of dividing by them.
 */
#include "engine/math/Mathf.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace hb {

float Mathf::Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }
float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    // An empty range would divide by zero. A reversed one works: (10, 0, 7.5) gives -2.5 / -10 =
    // 0.25.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself once it is within reach keeps the value from stepping back and
    // forth across it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

// floor rounds down for negatives too, so Repeat(-30, 360) is -30 + 360 = 330. Rounding can make
// the result equal to length itself, for instance for a tiny negative t.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance still to cover is what limits the speed; the goal is then moved to
    // match.
    change = Clamp(change, -maxChange, maxChange);
    float adjustedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = adjustedTarget + (change + temp) * decay;
    // True when the step passed the target, as when going from 0 to 10 gives 10.3. The result then
    // snaps to the target and the velocity becomes 0, so the value does not swing back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-9f);
    }
    return result;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a fixed floor for values
    // near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

Vec3 Vector::Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 Vector::MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division would be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vec3 Vector::ClampMagnitude(const Vec3& v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength ? v / length * maxLength : v;
}

Vec3 Vector::Normalized(const Vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

Vec3 Vector::ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float lengthSquared = glm::dot(normal, normal);
    if (lengthSquared < Mathf::kEpsilon) return v;
    // Dividing by the squared length means the normal need not be of unit length.
    return v - normal * (glm::dot(v, normal) / lengthSquared);
}

float Vector::Angle(const Vec3& from, const Vec3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    // From kForward to kRight the cross product is +Y, so the angle about kUp is +90. A dot
    // product of zero counts as positive.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return angle * sign;
}

float Vector::Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Quat Rotation::Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Quat Rotation::Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vec3 Rotation::EulerAngles(const Quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    // GLM indexes m[column][row], and in Ry * Rx * Rz the entry at column 2, row 1 is -sin x.
    float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near x = 90 or -90 degrees, y and z turn about the same line and cannot be told apart. The
    // other branch sets z to 0 and gives the whole turn to y.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) { return Mathf::Repeat(radians * Mathf::kRad2Deg, 360.0f); };
    Vec3 result(wrap(x), wrap(y), wrap(z));
    // Repeat may round up to exactly 360, which the range [0, 360) leaves out.
    for (int i = 0; i < 3; ++i)
        if (result[i] >= 360.0f) result[i] = 0.0f;
    return result;
}

Quat Rotation::AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Mathf::kDeg2Rad, Vector::Normalized(axis));
}

Quat Rotation::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Vector::Normalized(forward);
    if (glm::dot(f, f) == 0.0f) return kIdentity;
    Vec3 r = glm::cross(up, f);
    // When forward is parallel to up the cross product vanishes, so another axis takes up's place:
    // kUp, or kRight if forward is itself nearly vertical.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Rotation::Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quat Rotation::Lerp(const Quat& a, const Quat& b, float t) {
    float s = Mathf::Clamp01(t);
    // q and -q are the same rotation; choosing the sign nearer to a takes the shorter way round.
    Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quat(a.w + (target.w - a.w) * s, a.x + (target.x - a.x) * s, a.y + (target.y - a.y) * s,
                               a.z + (target.z - a.z) * s));
}

float Rotation::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees count as exactly 0, which RotateTowards tests before it
    // divides by the angle.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::kRad2Deg;
}

Quat Rotation::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, this covers a third of the arc.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Rotation::FromToRotation(const Vec3& from, const Vec3& to) {
    return glm::rotation(Vector::Normalized(from), Vector::Normalized(to));
}

}  // namespace hb
