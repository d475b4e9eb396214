/*
 * Moves colliders into and out of trigger volumes and checks which objects are told, and how
 * often. The fixture puts a recorder on the volume and on the walker; tests advance physics with
 * WalkTo and Steps, then call TriggerRecorder::Take for the lines told since the last call. A line
 * names the listener, the event and, in brackets, the other collider. Tests about leaving first
 * take and drop the lines of entering, so that only later events are compared.
 */
#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace hb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor();
        // The volume spans x from -1 to 1 and the capsule's radius is 0.3, so the two overlap
        // while the walker's x is between about -1.3 and 1.3. The stops at -1.5, -1.0, 1.0 and 5.0
        // fall on either side of those limits.
        volume = &Box("Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f));
        volume->isTrigger = true;
        volume->gameObject().AddComponent<TriggerRecorder>();
        walkerCollider = &Capsule("Walker", Vec3(-5.0f, 0.0f, 0.0f), 0.3f, 1.8f);
        // Half the 1.8 height, so the capsule stands on its object's origin and spans y 0 to 1.8.
        walkerCollider->center = Vec3(0.0f, 0.9f, 0.0f);
        walker = &Body(*walkerCollider);
        // Keeps the upright capsule from tipping over as it is pushed along.
        walker->constraints = RigidbodyConstraints::FreezeRotation;
        walkerCollider->gameObject().AddComponent<TriggerRecorder>();
    }

    // Walks the body along +X at 2 m/s, as a character controller does, until it reaches x.
    void WalkTo(float x) {
        // The guard gives up after 1000 steps if something blocks the body, and x is then not
        // reached. The walker's body must still exist here, so cases that remove it only call
        // Steps afterwards.
        for (int guard = 0; walker->position().x < x && guard < 1000; ++guard) {
            walker->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
            Steps(1);
        }
    }

    BoxCollider* volume = nullptr;
    CapsuleCollider* walkerCollider = nullptr;
    Rigidbody* walker = nullptr;
};

TEST_F(TriggerTest, EnterAndLeaveFireOnceEachAsABodyWalksThroughAVolume) {
    WalkTo(-1.5f);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
    WalkTo(-1.0f);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Walker)", "Walker.Enter(Volume)"));
    WalkTo(1.0f);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
    WalkTo(5.0f);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Exit(Walker)", "Walker.Exit(Volume)"));
    Steps(20);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
}

struct LeaveCase {
    // Ends up in the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::function<void(BoxCollider& volume, CapsuleCollider& walker)> leave;
    // An object that is deactivated or destroyed hears nothing, so its case lists only the other
    // side. Disabling just a collider leaves the recorder listening, and both sides are told.
    std::vector<std::string> told;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeaveIsDeliveredOnceWhenAColliderInsideGoesAway) {
    WalkTo(0.0f);
    TriggerRecorder::Take();

    GetParam().leave(*volume, *walkerCollider);
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), ::testing::UnorderedElementsAreArray(GetParam().told));
    Steps(5);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"WalkerDisabled", [](BoxCollider&, CapsuleCollider& walker) { walker.SetEnabled(false); },
                  {"Volume.Exit(Walker)", "Walker.Exit(Volume)"}},
        LeaveCase{"WalkerDeactivated", [](BoxCollider&, CapsuleCollider& walker) { walker.gameObject().SetActive(false); },
                  {"Volume.Exit(Walker)"}},
        LeaveCase{"WalkerDestroyed", [](BoxCollider&, CapsuleCollider& walker) { Destroy(walker.gameObject()); },
                  {"Volume.Exit(Walker)"}},
        LeaveCase{"WalkerBodyRemoved", [](BoxCollider&, CapsuleCollider& walker) {
                      // The collider stays enabled where it is, but without a body it counts as
                      // static, and static colliders do not trigger a static volume, so the
                      // overlap ends.
                      Destroy(*walker.attachedRigidbody());
                  },
                  {"Volume.Exit(Walker)", "Walker.Exit(Volume)"}},
        LeaveCase{"VolumeDisabled", [](BoxCollider& volume, CapsuleCollider&) { volume.SetEnabled(false); },
                  {"Volume.Exit(Walker)", "Walker.Exit(Volume)"}},
        LeaveCase{"VolumeStopsBeingATrigger", [](BoxCollider& volume, CapsuleCollider&) { volume.isTrigger = false; },
                  {"Volume.Exit(Walker)", "Walker.Exit(Volume)"}},
        LeaveCase{"VolumeDestroyed", [](BoxCollider& volume, CapsuleCollider&) { Destroy(volume.gameObject()); },
                  {"Walker.Exit(Volume)"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, ColliderEnabledAgainInsideEntersAgain) {
    WalkTo(0.0f);
    TriggerRecorder::Take();
    walkerCollider->SetEnabled(false);
    // No step runs between the two calls, yet the change is not lost: the exits come first and the
    // enters after, which is why this test compares the order too.
    walkerCollider->SetEnabled(true);
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), ElementsAre("Volume.Exit(Walker)", "Walker.Exit(Volume)",
                                                     "Volume.Enter(Walker)", "Walker.Enter(Volume)"));
}

TEST_F(TriggerTest, TriggerChildOfAMovingKinematicBodyMeetsStaticColliders) {
    GameObject& cart = Object("Cart", Vec3(-10.0f, 5.0f, 10.0f));
    cart.AddComponent<Rigidbody>()->isKinematic = true;
    cart.AddComponent<TriggerRecorder>();
    SphereCollider& sensor = Sphere("Sensor", Vec3(-10.0f, 5.0f, 10.0f), 0.5f, &cart.transform());
    sensor.isTrigger = true;
    sensor.gameObject().AddComponent<TriggerRecorder>();
    // The 0.05 offset keeps the sensor from stopping exactly at touching distance. The crate's
    // near face is at x = -0.45; at step 44 the sensor's edge is at -0.5, and at step 45 it is at
    // -0.3, inside.
    BoxCollider& crate = Box("Crate", Vec3(0.05f, 5.0f, 10.0f), Vec3(1.0f));
    crate.gameObject().AddComponent<TriggerRecorder>();

    std::vector<std::string> told;
    for (int i = 0; i < 100; ++i) {
        cart.transform().Translate(Vec3(0.2f, 0.0f, 0.0f), Space::World);
        Steps(1);
        for (std::string& line : TriggerRecorder::Take()) told.push_back(std::to_string(i) + ":" + line);
    }
    // The sensor reaches the crate at step 45 (x = -0.8) and leaves it at step 55 (x = 1.2).
    EXPECT_THAT(told, UnorderedElementsAre("45:Sensor.Enter(Crate)", "45:Cart.Enter(Crate)", "45:Crate.Enter(Sensor)",
                                           "55:Sensor.Exit(Crate)", "55:Cart.Exit(Crate)", "55:Crate.Exit(Sensor)"));
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerStaticVolumesAndEachColliderOfABodyEntersOnItsOwn) {
    Box("Shelf", Vec3(0.0f, 1.0f, 0.8f), Vec3(0.5f)).gameObject().AddComponent<TriggerRecorder>();
    // The hat has no recorder and belongs to the walker's body, so its entry is told to the
    // walker. That is why "Walker.Enter(Volume)" is expected twice, once for each collider.
    BoxCollider& hat = Box("Hat", Vec3(-5.0f, 1.9f, 0.0f), Vec3(0.3f), &walker->transform());
    Steps(2);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
    WalkTo(0.0f);
    EXPECT_EQ(hat.attachedRigidbody(), walker);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Walker)", "Walker.Enter(Volume)",
                                                              "Volume.Enter(Hat)", "Walker.Enter(Volume)"));
}

}  // namespace
}  // namespace hb::test
