#pragma once

#include "engine/math/MathTypes.h"

#include <string>

namespace hb {

// A position as the save file stores it: three 32-bit floats.
struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
    SerializableVector3(const Vec3& vector) : x(vector.x), y(vector.y), z(vector.z) {}

    operator Vec3() const { return {x, y, z}; }

    // "[x, y, z]", each float in its shortest text that reads back to the same value.
    std::string ToString() const;

    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace hb
