#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <string>

namespace hb {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

// A solid or a trigger volume in the physics world, while it is enabled on an active object.
//
// Bodies: a collider belongs to its attached body, the Rigidbody on its own object or on the
// nearest ancestor that has one, and moves with it. A collider with no attached body is static:
// it follows its transform at each physics step but nothing pushes it.
//
// Triggers (isTrigger): a trigger volume stops nothing. Each physics step, after the world has
// stepped, every trigger is tested against the colliders it may touch (a pair counts only when
// at least one of the two has an attached body, kinematic or not; two triggers count too; two
// colliders of the same body never pair), and:
// - OnTriggerEnter is called once when a pair starts to overlap, OnTriggerExit once when it stops;
// - OnTriggerExit is also called, at once, when either collider of an overlapping pair is
//   disabled or destroyed, its object (or an ancestor) is deactivated, or the body that the pair
//   needed goes; a trigger that stops being one leaves its pairs at the next step;
// - each call goes to the enabled components of the trigger's object (with the other collider)
//   and of the other collider's object (with the trigger), and of each one's attached body's
//   object when that is another object; a trigger pair is told to both sides alike.
// Pairs are judged per collider, so a body with two colliders inside a volume enters twice. A pair
// whose objects carry nothing but physics components (a dormant ragdoll's bones) has nobody to
// tell and is not judged at all.
//
// Every size may be changed at run time; the world picks changes up at the next physics step.
class Collider : public Component {
    HB_TYPE(Collider, Component)

public:
    static void Describe(TypeBuilder<Collider>& type);

    bool isTrigger = false;
    std::shared_ptr<PhysicMaterial> sharedMaterial;

    // The Rigidbody on this object or its nearest ancestor; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The object's name and tag, which queries and trigger callbacks often ask for.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // The solid in world space as its transform stands now.
    ColliderShape worldShape() const;
    Bounds bounds() const { return worldShape().bounds(); }
    Vec3 ClosestPoint(const Vec3& point) const { return worldShape().ClosestPoint(point); }
    // A ray cast against this collider alone; `direction` need not be a unit vector.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

    // The solid for a given local-to-world matrix (the transform's, normally).
    virtual ColliderShape ShapeFor(const Mat4& localToWorld) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

protected:
    // The numbers ShapeFor reads besides the matrix, so that the world notices when they change.
    using Parameters = std::array<float, 8>;
    virtual Parameters ShapeParameters() const = 0;

    struct Frame {
        Vec3 position;
        Quat rotation;
        Vec3 scale;  // per local axis, positive
    };
    // The matrix's position, rotation and scale; a mirrored matrix counts as turned.
    static Frame FrameOf(const Mat4& localToWorld);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;  // the world's record of this collider
};

}  // namespace hb
