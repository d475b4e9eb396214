#pragma once

#include "engine/math/MathTypes.h"

namespace hb {

// Scalar and rotation helpers in the game's conventions (degrees; Euler order Z, then X, then Y).
struct Mathf {
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    static constexpr float kEpsilon = 1e-6f;

    static float Clamp(float value, float low, float high);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length);
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    // Critically damped approach to target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = 1e30f);
    static bool Approximately(float a, float b);
};

struct Vector {
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
    static Vec3 Normalized(const Vec3& v);  // zero stays zero
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
    // Unsigned angle between two directions in degrees.
    static float Angle(const Vec3& from, const Vec3& to);
    // Angle from `from` to `to` about `axis`, signed by the axis, in degrees.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
    static float Distance(const Vec3& a, const Vec3& b);
};

struct Rotation {
    static Quat Euler(float x, float y, float z);
    static Quat Euler(const Vec3& degrees);
    static Vec3 EulerAngles(const Quat& q);  // each in [0, 360)
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    static float Angle(const Quat& a, const Quat& b);
};

}  // namespace hb
