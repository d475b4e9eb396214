/*
 * Drives a Runtime frame by frame and compares the callbacks its components wrote into one shared
 * journal with the exact order expected. Most tests build objects, run a frame to get Start out of
 * the way, empty the journal with TakeJournal, act, and then look at the new entries. Tests of
 * destruction also hold a Ref, which turns false once its object is gone. The remaining tests
 * check lookups and transforms directly, without running frames.
 */
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records callbacks, and on its first Update runs a scripted action once.
class Actor : public Component {
    HB_TYPE(Actor, Component)

public:
    std::function<void(Actor&)> onFirstUpdate;
    std::function<void(Actor&)> onStart;

    // The entry is written before the hook runs, so whatever the hook causes comes after it in the
    // journal.
    void Start() override {
        Probe::Journal().push_back("actor.Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Probe::Journal().push_back("actor.Update");
        // The member is emptied before the call, so the action cannot run a second time, and the
        // local copy keeps the function alive while it runs.
        if (auto action = std::exchange(onFirstUpdate, nullptr)) action(*this);
    }
};
HB_REGISTER(Actor);

// A component with no frame calls of its own, as colliders and bodies are.
class Silent : public Component {
    HB_TYPE(Silent, Component)
};
HB_REGISTER(Silent);

// An interface that components carry beside Component, at a different place in each class.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
// Its own virtual table and 32 bytes of doubles push Listener further back in FarListener than in
// NearListener, so an offset worked out for one class is wrong for the other.
class Padding {
public:
    virtual ~Padding() = default;
    double padding[4]{};
};
class NearListener : public Component, public Listener {
    HB_TYPE(NearListener, Component)

public:
    int Heard() const override { return 1; }
};
HB_REGISTER(NearListener);
class FarListener : public Component, public Padding, public Listener {
    HB_TYPE(FarListener, Component)

public:
    int Heard() const override { return 2; }
};
HB_REGISTER(FarListener);

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is reached through a static call and outlives the runtime, so entries left by an
    // earlier test are dropped here.
    void SetUp() override { TakeJournal(); }

    // On an active object Awake and OnEnable run inside AddComponent, before the label is set. On
    // an inactive one they wait for activation and carry the label.
    Probe& AddProbe(GameObject& object, const std::string& label) {
        auto* probe = object.AddComponent<Probe>();
        probe->label = label;
        return *probe;
    }

    // Declared before the scene reference, because members are initialized in order and the
    // reference is taken from the runtime.
    Runtime runtime{EngineFixtureOptions()};
    Scene& scene = runtime.scene();
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject& object = scene.CreateObject("A");
    // Label is set after AddComponent, so the creation callbacks carry the default label.
    AddProbe(object, "a");
    EXPECT_THAT(TakeJournal(), ElementsAre("probe.Awake", "probe.OnEnable"));

    Time::SetFixedDeltaTime(1.0f);  // no physics step in a 1/60 s frame
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, FrameRunsStepsThenUpdateThenSequencesThenLateUpdate) {
    GameObject& object = scene.CreateObject("A");
    Probe& probe = AddProbe(object, "a");
    runtime.FixedRateFrame();
    TakeJournal();

    // The probe is passed as a parameter rather than captured: the lambda is a temporary that is
    // gone when the sequence resumes, and its captures would be gone with it.
    probe.StartSequence([](Probe& self) -> Sequence {
        co_await next_frame();
        Probe::Journal().push_back(self.label + ".sequence");
    }(probe));
    Application::SetTargetFrameRate(25);  // 0.04 s: two physics steps of 0.02 s
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.sequence", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    runtime.FixedRateFrame();
    TakeJournal();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; it is inactive through its parent alone, which is why
    // reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(TakeJournal(), ElementsAre("parent.OnDisable", "child.OnDisable"));
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("parent.OnEnable", "child.OnEnable"));
}

TEST_F(LifecycleTest, ObjectFirstActivatedLaterIsAwokenThenAndStartsTheNextFrame) {
    GameObject& object = scene.CreateObject("Late");
    object.SetActive(false);
    AddProbe(object, "late");
    EXPECT_THAT(TakeJournal(), IsEmpty());
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), IsEmpty());

    // Awake and OnEnable run within this call, while Start waits for the next frame.
    object.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("late.Awake", "late.OnEnable"));
    runtime.FixedRateFrame();
    // Just the first entry is compared, since Start has to come before whatever other calls this
    // frame makes.
    EXPECT_EQ(TakeJournal().front(), "late.Start");
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject& object = scene.CreateObject("A");
    // The object is inactive while the probe is added and disabled; otherwise AddComponent would
    // call OnEnable before SetEnabled(false) could prevent it.
    object.SetActive(false);
    Probe& probe = AddProbe(object, "a");
    probe.SetEnabled(false);
    object.SetActive(true);
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake"));

    probe.SetEnabled(true);
    runtime.FixedRateFrame();
    // The single FixedUpdate comes from time carried over: one frame of 1/60 s is shorter than the
    // 0.02 s step, but two make about 0.033 s, enough for one step.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrameAndDestroyedOnesGoAtFrameEnd) {
    GameObject& spawner = scene.CreateObject("Spawner");
    Time::SetFixedDeltaTime(1.0f);
    Ref<GameObject> spawned;
    spawner.AddComponent<Actor>()->onFirstUpdate = [&](Actor& actor) {
        GameObject& made = actor.scene().CreateObject("Made");
        AddProbe(made, "made");
        spawned = &made;
        actor.scene().Destroy(actor.gameObject());
        EXPECT_TRUE(actor.IsAlive());  // still usable until the frame ends
    };
    // The plain reference is no longer valid after the frame, so the test asks this Ref whether
    // the object is gone.
    Ref<GameObject> spawnerRef(&spawner);
    runtime.FixedRateFrame();
    EXPECT_FALSE(spawnerRef);
    EXPECT_THAT(TakeJournal(), ElementsAre("actor.Start", "actor.Update", "probe.Awake", "probe.OnEnable"));

    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("made.Start", "made.Update", "made.LateUpdate"));

    scene.Destroy(*spawned);
    EXPECT_TRUE(spawned);
    runtime.FixedRateFrame();
    // No Update appears: an object destroyed between frames gets no more frame calls, just its two
    // farewell calls.
    EXPECT_THAT(TakeJournal(), ElementsAre("made.OnDisable", "made.OnDestroy"));
    EXPECT_FALSE(spawned);
}

TEST_F(LifecycleTest, DestroyAfterDelayWaitsInScaledTime) {
    GameObject& object = scene.CreateObject("Doomed");
    Ref<GameObject> ref(&object);
    Time::SetTimeScale(0.5f);
    scene.Destroy(object, 1.0f);
    // At half speed the delay of 1.0 takes 2.0 s: after 1.9 s just 0.95 has passed, and after 2.1
    // s it is 1.05.
    runtime.RunFor(1.9);
    EXPECT_TRUE(ref);
    runtime.RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = scene.CreateObject("A");
    Probe& probe = AddProbe(object, "a");
    Ref<Probe> ref(&probe);
    runtime.FixedRateFrame();
    TakeJournal();
    scene.Destroy(probe);
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, FindingComponentsHonoursActivation) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& hidden = scene.CreateObject("Hidden", &root.transform());
    GameObject& leaf = scene.CreateObject("Leaf", &hidden.transform());
    Probe& probe = AddProbe(leaf, "leaf");
    // Switching off the middle object hides the leaf although the leaf's own flag stays on, so the
    // searches must look at the whole chain of parents.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), &probe);
    // A path finds the leaf even under an inactive parent, whereas the tag search below does not.
    EXPECT_EQ(scene.Find("Root/Hidden/Leaf"), &leaf);
    EXPECT_EQ(scene.Find("Root/Missing"), nullptr);
    leaf.SetTag("Player");
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(scene.FindWithTag("Player"), &leaf);
    // The search upwards begins at the object itself, so the leaf finds its own probe.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &probe);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetRotation(Rotation::Euler(0, 90, 0));
    GameObject& child = scene.CreateObject("Child");
    child.transform().SetPosition({5, 0, 0});
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(5, 0, 0)), 0.0f, 1e-5f);
    // A quarter turn about Y sends forward (+Z) to +X.
    EXPECT_NEAR(glm::distance(parent.transform().forward(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The child stands (4, -2, -3) away from the parent, from (5, 0, 0) minus (1, 2, 3). The
    // parent keeps its rotation, so moving it to the origin leaves the child at exactly that
    // offset.
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(4, -2, -3)), 0.0f, 1e-5f);
}

TEST_F(LifecycleTest, ComponentsAfterADestroyedOneKeepTheirFrameCalls) {
    Time::SetFixedDeltaTime(1.0f);  // no physics step in a 1/60 s frame
    Probe& first = AddProbe(scene.CreateObject("First"), "first");
    // This puts the last probe third among the components but second among those with frame calls,
    // so mixing up the two positions would lose or misdirect its calls.
    scene.CreateObject("Quiet").AddComponent<Silent>();
    AddProbe(scene.CreateObject("Last"), "last");
    runtime.FixedRateFrame();
    scene.Destroy(first);
    runtime.FixedRateFrame();
    // Drops the calls of the frame that removed the first probe; the two frames after it must each
    // reach the last one exactly once.
    TakeJournal();
    runtime.FixedRateFrame();
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("last.Update", "last.LateUpdate", "last.Update", "last.LateUpdate"));
}

TEST_F(LifecycleTest, InterfacesAreFoundWhereverEachClassHoldsThem) {
    GameObject& near = scene.CreateObject("Near");
    // Added before the listener, so the lookup has to pass over a component that does not match.
    near.AddComponent<Silent>();
    near.AddComponent<NearListener>();
    // As a child without a Silent of its own, it makes the search through the parents below end at
    // the near object.
    GameObject& far = scene.CreateObject("Far", &near.transform());
    far.AddComponent<FarListener>();
    GameObject& none = scene.CreateObject("None");
    none.AddComponent<Silent>();
    struct Case {
        const GameObject* object;
        int heard;  // 0: no listener
    };
    // Each class is asked more than once: the first answer is worked out, the later ones kept.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : {Case{&near, 1}, Case{&far, 2}, Case{&none, 0}}) {
            SCOPED_TRACE(c.object->name + " in round " + std::to_string(round));
            const Listener* listener = c.object->GetComponent<const Listener>();
            EXPECT_EQ(listener ? listener->Heard() : 0, c.heard);
        }
        // Stops the test before the next line dereferences a null result.
        ASSERT_NE(far.GetComponentInParent<Silent>(), nullptr);
        EXPECT_EQ(&far.GetComponentInParent<Silent>()->gameObject(), &near);
        std::vector<int> heard;
        for (const Listener* listener : scene.FindObjectsOfType<Listener>()) heard.push_back(listener->Heard());
        EXPECT_THAT(heard, ElementsAre(1, 2));
    }
}

}  // namespace
}  // namespace hb::test
