#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"


namespace hb {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// A body moved by the physics world, made of the colliders of its object and of its descendants
// that have no body of their own. Its centre of mass and inertia come from those colliders
// (uniform density); `mass` is the whole.
//
// Position and rotation follow the transform both ways: at each physics step a transform moved
// by code since the last step moves the body there (a dynamic body keeps its velocity), and after
// the step a dynamic body writes its pose into the transform. A kinematic body only follows its
// transform, pushing what it meets; gravity, forces and contacts leave it be.
//
// Fields may be changed at any time; the world applies them at the next physics step.
// - drag: each step the velocity is scaled by max(0, 1 - drag * step).
// - angularDrag: the same for turning; infinity stops all turning.
// Bodies also resist rolling and spinning on a surface a little, so that what lies on the floor
// comes to rest.
class Rigidbody : public Component {
    HB_TYPE(Rigidbody, Component)

public:
    static void Describe(TypeBuilder<Rigidbody>& type);

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);
    void SetKinematic(bool kinematic) { isKinematic = kinematic; }
    bool IsSleeping() const;
    void WakeUp();

    // Force and Acceleration act over the next step; Impulse and VelocityChange change the
    // velocity at once. Kinematic bodies ignore them.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // The transform's pose.
    Vec3 position() const;
    Quat rotation() const;
    // Teleports: the transform and the body move at once.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // Moves the body during the next physics step: a kinematic body sweeps there, pushing what it
    // meets; a dynamic body is placed there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // The centre of mass in world space.
    Vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;  // the world's record of this body
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

}  // namespace hb
