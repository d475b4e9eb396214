/*
 * Moves rigid bodies by gravity, velocity, force, joints and their transforms, and compares where
 * they end up with what mechanics predicts. The tests place colliders with the fixture's helpers,
 * turn them into bodies, set their properties and then advance the world with Steps. A change is
 * judged only after at least one step has run. Where a distance or speed is calculated, it is
 * derived from step(), so the expected value follows the length of the fixed step.
 */
#include "tests/physics/PhysicsFixture.h"

#include "engine/physics/HingeJoint.h"

#include <glm/geometric.hpp>

namespace hb::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, CapsuleDroppedOntoAFloorComesToRestOnIt) {
    Floor();
    CapsuleCollider& capsule = Capsule("Player", Vec3(0.0f, 3.0f, 0.0f), 0.3f, 1.8f);
    // Raising the capsule by half its height puts the object's origin at its feet, so a body at
    // rest on the floor has y = 0.
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    Rigidbody& body = Body(capsule, 70.0f);
    // Without this the capsule could tip over on its round end, and its origin would not come to
    // rest at 0.
    body.constraints = RigidbodyConstraints::FreezeRotation;

    Steps(150);

    EXPECT_NEAR(body.position().y, 0.0f, 0.05f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);
}

TEST_F(BodyTest, VelocitySetEveryStepMovesTheBodyAtThatSpeed) {
    Floor();
    CapsuleCollider& capsule = Capsule("Player", Vec3(0.0f, 0.0f, 0.0f), 0.3f, 1.8f);
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    // Character bodies slide on a frictionless material, or friction would eat into the speed.
    std::string error;
    capsule.sharedMaterial = runtime.assets().Load<PhysicMaterial>("materials/Ice.json", error);
    ASSERT_NE(capsule.sharedMaterial, nullptr) << error;
    Rigidbody& body = Body(capsule);
    body.constraints = RigidbodyConstraints::FreezeRotation;
    // Lets the capsule settle first, so that the starting point holds no movement from finding its
    // contact with the floor.
    Steps(10);
    Vec3 start = body.position();

    const Vec3 speed(2.0f, 0.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        // Set again before each step, since gravity and contacts change the velocity during one.
        // This also clears any vertical speed.
        body.SetVelocity(speed);
        Steps(1);
    }

    Vec3 travelled = body.position() - start;
    // With a step of 0.02 s, 50 steps last 1 s: 2 m along x and 1 m along z.
    EXPECT_NEAR(travelled.x, speed.x * 50 * step(), 0.02f);
    EXPECT_NEAR(travelled.z, speed.z * 50 * step(), 0.02f);
    EXPECT_NEAR(travelled.y, 0.0f, 0.02f);
}

TEST_F(BodyTest, DragStopsASlidingBodyWithinAFewStepsAndSlowsAFlyingOne) {
    Floor();
    BoxCollider& sliding = Box("Sliding", Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f));
    Rigidbody& slider = Body(sliding);
    slider.constraints = RigidbodyConstraints::FreezeRotation;
    BoxCollider& flying = Box("Flying", Vec3(0.0f, 10.0f, 5.0f), Vec3(1.0f));
    Rigidbody& flyer = Body(flying);
    // Without gravity, and high above the floor, drag alone changes this body's speed, so it can
    // be calculated exactly.
    flyer.useGravity = false;
    Steps(5);

    slider.SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    slider.drag = 4.0f;
    flyer.SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    flyer.drag = 4.0f;
    Steps(1);
    // One step takes away the fraction drag * step: at 0.02 s, 3 * (1 - 0.08) = 2.76.
    EXPECT_NEAR(flyer.velocity().x, 3.0f * (1.0f - 4.0f * step()), 1e-3f);

    Steps(19);
    EXPECT_LT(glm::length(slider.velocity()), 0.05f);
    // After 20 steps of 0.02 s, 0.92 to the power of 20 leaves about 0.19 of the speed, under the
    // 0.3 allowed. The slider also has friction, so it has to be almost still.
    EXPECT_LT(flyer.velocity().x, 3.0f * 0.3f);
}

TEST_F(BodyTest, FrozenRotationKeepsABodyUprightWhenPushedAndInfiniteAngularDragStopsTurning) {
    Floor();
    CapsuleCollider& frozenCapsule = Capsule("Frozen", Vec3(0.0f, 1.0f, 0.0f), 0.3f, 2.0f);
    Rigidbody& frozen = Body(frozenCapsule);
    frozen.constraints = RigidbodyConstraints::FreezeRotation;
    CapsuleCollider& stiffCapsule = Capsule("Stiff", Vec3(5.0f, 1.0f, 0.0f), 0.3f, 2.0f);
    Rigidbody& stiff = Body(stiffCapsule);
    // No constraint is set on this body, so the drag alone has to keep it upright.
    stiff.angularDrag = std::numeric_limits<float>::infinity();
    CapsuleCollider& freeCapsule = Capsule("Free", Vec3(-5.0f, 1.0f, 0.0f), 0.3f, 2.0f);
    Rigidbody& free = Body(freeCapsule);
    Steps(2);

    // A push high up, off the centre of mass, topples a free capsule.
    for (Rigidbody* body : {&frozen, &stiff, &free}) {
        body->AddForce(Vec3(3.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
        // A negative turn about z tips the top towards +x, the same way as the push.
        body->SetAngularVelocity(Vec3(0.0f, 0.0f, -4.0f));
    }
    Steps(60);

    // Freezing the rotation must not hold the body in place: it still has to move with the push.
    EXPECT_GT(frozen.position().x, 0.5f);
    // The dot product is the cosine of the tilt: above 0.999 means less than about 3 degrees,
    // below 0.9 more than about 25.
    EXPECT_GT(glm::dot(frozen.transform().up(), kUp), 0.999f);
    EXPECT_GT(glm::dot(stiff.transform().up(), kUp), 0.999f);
    EXPECT_LT(glm::dot(free.transform().up(), kUp), 0.9f);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityUntilTheSwitchIsCleared) {
    SphereCollider& sphere = Sphere("Ball", Vec3(0.0f, 10.0f, 0.0f), 0.5f);
    Rigidbody& body = Body(sphere);
    body.SetKinematic(true);
    Steps(25);
    EXPECT_FLOAT_EQ(body.position().y, 10.0f);

    // A kinematic body follows its transform.
    body.transform().SetPosition(Vec3(1.0f, 10.0f, 0.0f));
    Steps(1);
    EXPECT_FLOAT_EQ(body.position().x, 1.0f);

    body.SetKinematic(false);
    Steps(25);
    float fallen = 10.0f - body.position().y;
    // The free-fall distance from rest, about 1.23 m for 25 steps of 0.02 s. Adding up speed step
    // by step can overshoot it by one part in 25, which the 10% tolerance covers.
    float expected = 0.5f * 9.81f * (25 * step()) * (25 * step());
    EXPECT_NEAR(fallen, expected, expected * 0.1f);
    // The jump of one metre along x while kinematic must not turn into sideways speed once the
    // body is dynamic.
    EXPECT_FLOAT_EQ(body.position().x, 1.0f);
}

// A kinematic body without a collider stays out of the world until a joint needs it; the joint
// then finds it where its transform stands and follows it when it moves.
TEST_F(BodyTest, AJointHangsABodyFromAKinematicBodyWithoutAColliderAndFollowsIt) {
    GameObject& hook = Object("Hook", Vec3(0.0f, 5.0f, 0.0f));
    hook.AddComponent<Rigidbody>()->SetKinematic(true);
    Steps(1);
    hook.transform().SetPosition(Vec3(2.0f, 5.0f, 0.0f));
    Steps(1);
    BoxCollider& weight = Box("Weight", Vec3(2.0f, 4.0f, 0.0f), Vec3(0.2f));
    Rigidbody& body = Body(weight);
    auto& joint = *weight.gameObject().AddComponent<HingeJoint>();
    joint.connectedBody = hook.GetComponent<Rigidbody>();
    // One metre above the weight's centre at y = 4 is the hook's height of 5, so the weight starts
    // hanging straight down. Were the hook still taken to be at x = 0, the joint would pull it
    // aside.
    joint.anchor = Vec3(0.0f, 1.0f, 0.0f);
    Steps(50);
    EXPECT_LT(glm::length(body.position() - Vec3(2.0f, 4.0f, 0.0f)), 0.05f);

    hook.transform().SetPosition(Vec3(4.0f, 5.0f, 0.0f));
    Steps(250);
    EXPECT_NEAR(body.position().x, 4.0f, 0.2f);
    // The weight stays one metre from the hook, so it has followed on the joint and not merely
    // drifted to the right x.
    EXPECT_NEAR(glm::length(body.position() - Vec3(4.0f, 5.0f, 0.0f)), 1.0f, 0.05f);
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsADynamicBodyAndGravityCanBeChanged) {
    SphereCollider& sphere = Sphere("Ball", Vec3(0.0f, 10.0f, 0.0f), 0.5f);
    Rigidbody& body = Body(sphere);
    Steps(5);
    body.transform().SetPosition(Vec3(3.0f, 20.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 20.0f, 0.1f);

    Physics::SetGravity(Vec3(0.0f));
    // The body still has the speed of its fall, which would carry it on without gravity: about 1.2
    // m/s after six steps of 0.02 s, or 0.24 m over the next ten, beyond the tolerance.
    body.SetVelocity(Vec3(0.0f));
    Steps(10);
    EXPECT_NEAR(body.position().y, 20.0f, 0.1f);
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f));
}

TEST_F(BodyTest, BodyIsMadeOfTheCollidersOfItsObjectAndOfDescendantsWithoutABodyOfTheirOwn) {
    Floor();
    GameObject& root = Object("Cart", Vec3(0.0f, 3.0f, 0.0f));
    Rigidbody& cart = *root.AddComponent<Rigidbody>();
    BoxCollider& left = Box("Left", Vec3(-1.0f, 3.0f, 0.0f), Vec3(0.5f), &root.transform());
    BoxCollider& right = Box("Right", Vec3(1.0f, 3.0f, 0.0f), Vec3(0.5f), &root.transform());
    BoxCollider& loose = Box("Loose", Vec3(3.0f, 3.0f, 0.0f), Vec3(0.5f), &root.transform());
    // A body of its own takes this box out of the cart, although it remains a child of the cart's
    // transform.
    Rigidbody& looseBody = Body(loose);
    Steps(100);

    EXPECT_EQ(left.attachedRigidbody(), &cart);
    EXPECT_EQ(right.attachedRigidbody(), &cart);
    EXPECT_EQ(loose.attachedRigidbody(), &looseBody);
    // Both halves rest on the floor: the body is one rigid piece, its centre between them.
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(right.transform().position().y, 0.25f, 0.05f);
    // The two equal boxes at x = -1 and 1 balance at 0. Were the loose box at 3 counted as well,
    // the centre would lie at 1.
    EXPECT_NEAR(cart.worldCenterOfMass().x, 0.0f, 0.05f);
    EXPECT_NEAR(loose.transform().position().y, 0.25f, 0.05f);
}

}  // namespace
}  // namespace hb::test
