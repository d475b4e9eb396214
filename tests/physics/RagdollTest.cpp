#include "tests/physics/PhysicsFixture.h"

#include <glm/geometric.hpp>

#include <map>

namespace hb::test {
namespace {

// The fixture's ragdoll: 11 bones of boxes and capsules joined by character joints, dormant
// (kinematic bodies, trigger colliders) as a living guard's bones are.
class RagdollTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(runtime.LoadSceneNow("Ragdoll"));
        GameObject* root = runtime.scene().Find("Ragdoll");
        ASSERT_NE(root, nullptr);
        bodies = root->GetComponentsInChildren<Rigidbody>();
        for (Rigidbody* body : bodies) {
            rest[body] = body->position();
            restLocal[body] = body->transform().localPosition();
        }
    }

    // As a dying guard does: solid colliders, bodies at rest, then dynamic.
    void Wake() {
        for (Rigidbody* body : bodies) {
            body->GetComponent<Collider>()->isTrigger = false;
            body->SetVelocity(Vec3(0.0f));
            body->isKinematic = false;
        }
    }

    std::vector<Rigidbody*> bodies;
    std::map<Rigidbody*, Vec3> rest;
    std::map<Rigidbody*, Vec3> restLocal;
};

TEST_F(RagdollTest, StaysStillWhileKinematicThenFallsAndSettlesWithoutExploding) {
    ASSERT_EQ(bodies.size(), 11u);
    Steps(50);
    for (Rigidbody* body : bodies) EXPECT_EQ(body->position(), rest[body]) << body->gameObject().name;

    Wake();
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        for (Rigidbody* body : bodies) fastest = std::max(fastest, glm::length(body->velocity()));
    }

    Rigidbody* hips = runtime.scene().Find("Ragdoll/Hips")->GetComponent<Rigidbody>();
    EXPECT_LT(hips->position().y, 0.4f);
    // Nothing flies off: no bone moves faster than a fall of a few metres would make it.
    EXPECT_LT(fastest, 12.0f);
    for (Rigidbody* body : bodies) {
        const std::string& name = body->gameObject().name;
        Vec3 at = body->position();
        EXPECT_GT(at.y, -0.05f) << name;
        EXPECT_LT(glm::length(Vec3(at.x, 0.0f, at.z) - Vec3(rest[body].x, 0.0f, rest[body].z)), 2.0f) << name;
        EXPECT_LT(glm::length(body->velocity()), 0.1f) << name;
        // Each joint still holds its bone at its parent's socket.
        if (auto* joint = body->GetComponent<CharacterJoint>()) {
            Transform& parent = joint->connectedBody->transform();
            Vec3 socket = parent.TransformPoint(restLocal[body]);
            EXPECT_LT(glm::length(socket - at), 0.05f) << name;
        }
    }
}

TEST_F(RagdollTest, DormantBonesFollowTheirAnimatedTransforms) {
    Transform& head = runtime.scene().Find("Ragdoll/Hips/Spine/Head")->transform();
    runtime.scene().Find("Ragdoll")->transform().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
    head.SetLocalRotation(Rotation::Euler(0.0f, 0.0f, 30.0f));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(2.0f, 3.0f, 0.0f), -kUp, hit, 10.0f, LayerMask::Everything(),
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Head");
    EXPECT_EQ(hit.rigidbody, head.gameObject().GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast(Vec3(2.0f, 3.0f, 0.0f), -kUp, hit, 10.0f, LayerMask::AllExcept({10})));
    EXPECT_EQ(hit.collider->name(), "Floor");
}

}  // namespace
}  // namespace hb::test
