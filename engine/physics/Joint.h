#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

// Ties the Rigidbody on this object to `connectedBody` (or to the world when empty) at `anchor`,
// a point in this object's local space. The joint acts while it is enabled and both bodies are in
// the world; between two kinematic bodies it does nothing, so a ragdoll of kinematic bones lies
// still until its bodies are made dynamic. The two bodies do not collide with each other unless
// `enableCollision`.
class Joint : public Component {
    HB_TYPE(Joint, Component)

public:
    static void Describe(TypeBuilder<Joint>& type);

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};
    // The main axis, in this object's local space (the twist axis of a character joint, the
    // hinge's axis).
    Vec3 axis{1.0f, 0.0f, 0.0f};
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;
    ~Joint() override;

protected:
    Joint() = default;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;
};

}  // namespace hb
