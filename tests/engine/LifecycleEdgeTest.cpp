#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace hb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs a scripted action on another component in its first Update, as game code switching a
// component on and off does.
class Switcher : public Component {
    HB_TYPE(Switcher, Component)

public:
    std::function<void()> onFirstUpdate;
    void Update() override {
        if (auto action = std::exchange(onFirstUpdate, nullptr)) action();
    }
};
HB_REGISTER(Switcher);

class LifecycleEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TakeJournal();
        Time::SetFixedDeltaTime(1.0f);  // no physics steps: the journal holds the per-frame calls only
    }
    Probe& AddProbe(GameObject& object, const std::string& label) {
        auto* probe = object.AddComponent<Probe>();
        probe->label = label;
        return *probe;
    }

    Runtime runtime{EngineFixtureOptions()};
    Scene& scene = runtime.scene();
};

// A component that is switched on and off again before the next frame starts never started: it
// gets Start (once) before the first Update of a frame that begins with it enabled.
TEST_F(LifecycleEdgeTest, AComponentEnabledAndDisabledWithinAFrameStartsOnlyWhenAFrameFindsItEnabled) {
    struct Case {
        const char* name;
        bool inUpdate;                  // switched by another component's Update, or between frames
        std::vector<bool> switches;     // SetEnabled calls, in order
        std::vector<std::string> told;  // the calls they make at once
    };
    for (const Case& c : {Case{"on and off between frames", false, {true, false}, {"t.OnEnable", "t.OnDisable"}},
                          Case{"on and off in an update", true, {true, false}, {"t.OnEnable", "t.OnDisable"}},
                          Case{"on, off and on in an update", true, {true, false, true},
                               {"t.OnEnable", "t.OnDisable", "t.OnEnable"}}}) {
        GameObject& object = scene.CreateObject(c.name);
        Probe& target = AddProbe(object, "t");
        target.SetEnabled(false);
        auto* switcher = object.AddComponent<Switcher>();
        auto flip = [&target, &c] {
            for (bool on : c.switches) target.SetEnabled(on);
        };
        runtime.FixedRateFrame();
        TakeJournal();
        if (c.inUpdate) switcher->onFirstUpdate = flip;
        else flip();
        runtime.FixedRateFrame();
        EXPECT_THAT(TakeJournal(), ElementsAreArray(c.told)) << c.name;
        bool endsEnabled = c.switches.back();
        runtime.FixedRateFrame();
        if (endsEnabled) {
            EXPECT_THAT(TakeJournal(), ElementsAre("t.Start", "t.Update", "t.LateUpdate")) << c.name;
        } else {
            EXPECT_THAT(TakeJournal(), IsEmpty()) << c.name << ": no Start while disabled";
            target.SetEnabled(true);
            runtime.FixedRateFrame();
            EXPECT_THAT(TakeJournal(), ElementsAre("t.OnEnable", "t.Start", "t.Update", "t.LateUpdate")) << c.name;
        }
        runtime.FixedRateFrame();
        EXPECT_THAT(TakeJournal(), ElementsAre("t.Update", "t.LateUpdate")) << c.name << ": started once";
        Destroy(object);
        runtime.FixedRateFrame();
        TakeJournal();
    }
}

// Moving an object from under an inactive parent to an active one wakes it then and there, as
// activating it would; moving it back under the inactive parent disables it.
TEST_F(LifecycleEdgeTest, AnObjectReparentedIntoAnActiveParentWakesAndStarts) {
    GameObject& shelf = scene.CreateObject("Shelf");
    shelf.SetActive(false);
    GameObject& hand = scene.CreateObject("Hand");
    GameObject& item = scene.CreateObject("Item", &shelf.transform());
    AddProbe(item, "item");
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), IsEmpty());

    item.transform().SetParent(&hand.transform());
    EXPECT_TRUE(item.activeInHierarchy());
    EXPECT_THAT(TakeJournal(), ElementsAre("item.Awake", "item.OnEnable"));
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("item.Start", "item.Update", "item.LateUpdate"));

    item.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_THAT(TakeJournal(), ElementsAre("item.OnDisable"));
    runtime.FixedRateFrame();
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

}  // namespace
}  // namespace hb::test
