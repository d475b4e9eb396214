#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace hb::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// On entering a trigger, switches another collider off, as a pick-up that removes its twin does.
class SwitchOffOnEnter : public Component {
    HB_TYPE(SwitchOffOnEnter, Component)

public:
    Collider* target = nullptr;
    void OnTriggerEnter(Collider&) override {
        if (target) target->SetEnabled(false);
    }
};
HB_REGISTER(SwitchOffOnEnter);

class TriggerPairTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor();
        volume = &Box("Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f));
        volume->isTrigger = true;
        volume->gameObject().AddComponent<TriggerRecorder>();
    }
    Rigidbody& Walker(const std::string& name, const Vec3& position) {
        CapsuleCollider& capsule = Capsule(name, position, 0.3f, 1.8f);
        capsule.center = Vec3(0.0f, 0.9f, 0.0f);
        capsule.gameObject().AddComponent<TriggerRecorder>();
        Rigidbody& body = Body(capsule);
        body.constraints = RigidbodyConstraints::FreezeRotation;
        return body;
    }

    BoxCollider* volume = nullptr;
};

// Two bodies reach the volume in the same step; the first one's enter switches the second one's
// collider off. The second pair ended before its enter went out, so it is never told.
TEST_F(TriggerPairTest, AnEnterWhosePairEndedInAnEarlierCallbackOfTheStepIsDropped) {
    Rigidbody& first = Walker("First", Vec3(-5.0f, 0.0f, 0.5f));
    Rigidbody& second = Walker("Second", Vec3(-5.0f, 0.0f, -0.5f));
    auto* switcher = first.gameObject().AddComponent<SwitchOffOnEnter>();
    switcher->target = second.GetComponent<Collider>();
    Steps(2);
    first.transform().SetPosition(Vec3(0.0f, 0.0f, 0.5f));
    second.transform().SetPosition(Vec3(0.0f, 0.0f, -0.5f));
    Steps(1);
    std::vector<std::string> told = TriggerRecorder::Take();
    EXPECT_THAT(told, Contains("Volume.Enter(First)"));
    EXPECT_THAT(told, Not(Contains("Volume.Enter(Second)")));
    EXPECT_THAT(told, Not(Contains("Second.Enter(Volume)")));
    EXPECT_THAT(told, Not(Contains("Volume.Exit(Second)"))) << "nor left, having never been entered";
    switcher->target = nullptr;
    second.GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Second)", "Second.Enter(Volume)"));
}

// A body's own trigger (a guard's hearing sphere around its capsule) never pairs with the body's
// other colliders, while it still meets everything else.
TEST_F(TriggerPairTest, ATriggerNeverPairsWithColliderOfItsOwnBody) {
    Rigidbody& walker = Walker("Walker", Vec3(-5.0f, 0.0f, 0.0f));
    SphereCollider& ears = Sphere("Ears", Vec3(-5.0f, 1.0f, 0.0f), 0.8f, &walker.transform());
    ears.isTrigger = true;
    ears.gameObject().AddComponent<TriggerRecorder>();
    Steps(3);
    ASSERT_EQ(ears.attachedRigidbody(), &walker);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
    walker.transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    Steps(1);
    std::vector<std::string> told = TriggerRecorder::Take();
    EXPECT_THAT(told, Contains("Volume.Enter(Walker)"));
    EXPECT_THAT(told, Contains("Ears.Enter(Volume)"));
    EXPECT_THAT(told, Not(Contains("Ears.Enter(Walker)")));
    EXPECT_THAT(told, Not(Contains("Walker.Enter(Ears)")));
}

}  // namespace
}  // namespace hb::test
