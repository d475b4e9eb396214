#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace hb {

class RigRenderer;
class Transform;

// One solid of a character's drawn body.
struct RigShape {
    PrimitiveType mesh = PrimitiveType::Box;
    Mat4 matrix{1.0f};
    Vec4 color{1.0f};
};

// The joined body that a RigRenderer draws over its humanoid rig, in world space, as posed now.
class RigBody {
public:
    // Empty when the rig lacks the humanoid bones (the renderer then draws its colliders).
    static std::vector<RigShape> Build(const RigRenderer& rig);

private:
    explicit RigBody(const RigRenderer& rig) : rig_(rig) {}
    bool FindBones();
    void Torso();
    void Head();
    void Arm(int side);
    void Leg(int side);
    void Limb(const Transform& from, const Transform& to, float radius, const Vec4& color);
    void Ball(const Vec3& at, float radius, const Vec4& color);
    void Local(PrimitiveType mesh, const Transform& bone, const Vec3& center, const Vec3& size, const Vec4& color);
    void GroundFeet();

    const RigRenderer& rig_;
    std::vector<RigShape> shapes_;
    const Transform* hips_ = nullptr;
    const Transform* spine_ = nullptr;
    const Transform* chest_ = nullptr;
    const Transform* neck_ = nullptr;
    const Transform* head_ = nullptr;
    // Left (0) and right (1).
    const Transform* upperArm_[2] = {};
    const Transform* lowerArm_[2] = {};
    const Transform* hand_[2] = {};
    const Transform* upperLeg_[2] = {};
    const Transform* lowerLeg_[2] = {};
    const Transform* foot_[2] = {};
};

}  // namespace hb
