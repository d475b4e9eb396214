#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// Eases its object round a closed path: each frame it covers a hundredth of the way left to the
// current point and turns a hundredth of the way to that point's orientation; within `accuracy`
// (a squared distance) of the point it heads for the next, back to the first after the last.
class Move : public Component {
    HB_TYPE(Move, Component)

public:
    static constexpr float kEase = 0.01f;

    static void Describe(TypeBuilder<Move>& type);

    std::vector<Vec3> points;
    std::vector<Vec3> orients;  // Euler angles in degrees, one per point
    float accuracy = 0.0f;

    bool V3Equal(const Vec3& a, const Vec3& b) const;

    void Start() override;
    void Update() override;
    void Validate(WiringCheck& check) const override;

    int TargetIndex() const { return indexp; }

private:
    Vec3 currentPosiition{0.0f};
    Vec3 targetPos{0.0f};
    Vec3 targetOr{0.0f};
    int indexp = 0;
    int indexo = 0;
};

}  // namespace hb
