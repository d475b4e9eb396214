/*
 * Fronts one simulated body. With a physics world attached, velocity, sleep and force calls go to
 * that world; without one, velocities live in local fields and forces are dropped. OnEnable hands
 * the body to the current runtime's world, and OnDisable or the destructor takes it out.
 * PhysicsWorld, a friend, has to fill in world_, as the code here only tests it. Pose is read from
 * the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace hb {

HB_REGISTER(Rigidbody);

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    // Mass must be above 0 because AddForce and AddTorque divide by it. Code that assigns the
    // field directly does not pass through this check.
    type.Field("mass", &Rigidbody::mass, [](float value) -> std::string {
            return value > 0.0f ? "" : "expected a mass above 0";
        })
        .Field("drag", &Rigidbody::drag, [](float value) -> std::string {
            return value < 0.0f ? "expected a drag of 0 or more" : "";
        })
        .Field("angularDrag", &Rigidbody::angularDrag, [](float value) -> std::string {
            return value < 0.0f ? "expected an angular drag of 0 or more" : "";
        })
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
}

Vec3 Rigidbody::velocity() const { return world_ ? world_->VelocityOf(*this) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (world_) world_->SetVelocityOf(*this, velocity);
}

Vec3 Rigidbody::angularVelocity() const { return world_ ? world_->AngularVelocityOf(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (world_) world_->SetAngularVelocityOf(*this, angularVelocity);
}

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void Rigidbody::WakeUp() {
    if (world_) world_->WakeUp(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!world_ || isKinematic) return;
    switch (mode) {
        // Force and Impulse are divided by mass, the other two are not: a force of 10 on a mass of
        // 2 accelerates it by 5.
        case ForceMode::Force: world_->ApplyAcceleration(*this, force / mass, Vec3(0.0f)); break;
        case ForceMode::Acceleration: world_->ApplyAcceleration(*this, force, Vec3(0.0f)); break;
        case ForceMode::Impulse: world_->ApplyVelocityChange(*this, force / mass, Vec3(0.0f)); break;
        case ForceMode::VelocityChange: world_->ApplyVelocityChange(*this, force, Vec3(0.0f)); break;
    }
}

// Torque is taken as an angular acceleration (or change) about the centre of mass: the bodies
// of this game are small and their inertia close to that of a unit sphere.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!world_ || isKinematic) return;
    // The divisor is the mass, not an inertia: a Force torque of 6 on a mass of 3 becomes an
    // angular acceleration of 2.
    bool perMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    Vec3 angular = perMass ? torque / mass : torque;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        world_->ApplyAcceleration(*this, Vec3(0.0f), angular);
    else
        world_->ApplyVelocityChange(*this, Vec3(0.0f), angular);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const Vec3& position) {
    transform().SetPosition(position);
    // Teleport is given only the body, so the transform must already hold the new pose.
    if (world_) world_->Teleport(*this);
}

void Rigidbody::SetRotation(const Quat& rotation) {
    transform().SetRotation(rotation);
    if (world_) world_->Teleport(*this);
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Null marks the half of the pose that this move leaves alone. The pointer is to the caller's
    // argument, so it is good only during this call.
    if (world_) world_->QueueMove(*this, &position, nullptr);
    else transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (world_) world_->QueueMove(*this, nullptr, &rotation);
    else transform().SetRotation(rotation);
}

Vec3 Rigidbody::worldCenterOfMass() const { return world_ ? world_->WorldCenterOfMass(*this) : position(); }

void Rigidbody::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still in a world, which would otherwise keep a dangling
    // reference.
    if (world_) world_->Remove(*this);
}

}  // namespace hb
