#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace hb::test {
namespace {

enum class Solid { Box, Sphere, Capsule };

struct TouchCase {
    const char* name;
    Solid volume;
    Solid mover;
};

// A trigger pair whose answer is plain from the two solids' bounding balls (one held deep inside
// the other, or out of reach) is judged without Bullet's pair test. These tests hold that answer
// to the pair test's own: the same solid goes through a volume twice at once, as the only collider
// of its body and as one of two colliders of a body, which only the pair test judges.
class TriggerTouchTest : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {
protected:
    Collider& Volume() {
        const Vec3 at(0.0f, 1.0f, 0.0f);
        switch (GetParam().volume) {
            case Solid::Box: return Box("Volume", at, Vec3(1.2f, 0.8f, 1.0f));
            case Solid::Sphere: return Sphere("Volume", at, 0.9f);
            case Solid::Capsule: return Capsule("Volume", at, 0.4f, 1.8f);
        }
        return Box("Volume", at, Vec3(1.0f));
    }
    // A small turned solid, a bone's size.
    Collider& Mover(const std::string& name, Transform* parent) {
        const Vec3 at(-4.0f, 1.0f, 0.0f);
        Collider* mover = nullptr;
        switch (GetParam().mover) {
            case Solid::Box: mover = &Box(name, at, Vec3(0.2f, 0.3f, 0.15f), parent); break;
            case Solid::Sphere: mover = &Sphere(name, at, 0.12f, parent); break;
            case Solid::Capsule: mover = &Capsule(name, at, 0.06f, 0.4f, parent); break;
        }
        mover->transform().SetRotation(Rotation::Euler(Vec3(20.0f, 35.0f, 70.0f)));
        return *mover;
    }
};

TEST_P(TriggerTouchTest, ASolidAloneOnItsBodyMeetsAVolumeExactlyWhenTheSameSolidBesideAnotherDoes) {
    Collider& volume = Volume();
    volume.isTrigger = true;
    volume.gameObject().AddComponent<TriggerRecorder>();
    Collider& lone = Mover("Lone", nullptr);
    Body(lone).isKinematic = true;
    GameObject& pair = Object("Pair", Vec3(-4.0f, 1.0f, 0.0f));
    Body(*pair.AddComponent<SphereCollider>()).isKinematic = true;
    pair.GetComponent<SphereCollider>()->center = Vec3(0.0f, -20.0f, 0.0f);
    Collider& twin = Mover("Twin", &pair.transform());
    Steps(1);
    ASSERT_EQ(twin.attachedRigidbody(), pair.GetComponent<Rigidbody>());

    // From one side through the volume to the other, on a slant, in steps of a little over 1 cm
    // (not a round figure, so that no step lands on a face, where two pair tests may differ).
    int changes = 0;
    for (int i = 0; i <= 220; ++i) {
        Vec3 at(-1.5f + 0.0137f * static_cast<float>(i), 1.0f + 0.001f * static_cast<float>(i), 0.2f);
        lone.transform().SetPosition(at);
        pair.transform().SetPosition(at);
        Steps(1);
        std::vector<std::string> told = TriggerRecorder::Take();
        auto heard = [&](const std::string& line) { return std::find(told.begin(), told.end(), line) != told.end(); };
        EXPECT_EQ(heard("Volume.Enter(Lone)"), heard("Volume.Enter(Twin)")) << "at x = " << at.x;
        EXPECT_EQ(heard("Volume.Exit(Lone)"), heard("Volume.Exit(Twin)")) << "at x = " << at.x;
        changes += heard("Volume.Enter(Lone)") || heard("Volume.Exit(Lone)") ? 1 : 0;
    }
    EXPECT_EQ(changes, 2) << "in once, out once";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerTouchTest,
                         ::testing::Values(TouchCase{"BoxInBox", Solid::Box, Solid::Box},
                                           TouchCase{"SphereInBox", Solid::Box, Solid::Sphere},
                                           TouchCase{"CapsuleInSphere", Solid::Sphere, Solid::Capsule},
                                           TouchCase{"BoxInSphere", Solid::Sphere, Solid::Box},
                                           TouchCase{"BoxInCapsule", Solid::Capsule, Solid::Box},
                                           TouchCase{"CapsuleInCapsule", Solid::Capsule, Solid::Capsule}),
                         [](const ::testing::TestParamInfo<TouchCase>& shape) { return shape.param.name; });

}  // namespace
}  // namespace hb::test
