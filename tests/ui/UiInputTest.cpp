/*
 * Works a menu with pointer events and checks which control answers, next to tests of where the
 * layout puts the controls. The pointer tests send events in screen pixels, run a frame and then
 * read the outcome from a hit counter, the selection or a slider. The layout tests send nothing
 * and read the rectangles that UiTree::Collect returns. The fixture's buttons share one counter
 * but add different amounts, so its total also tells which of them was clicked.
 */
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The menu fixture on a 1280 x 720 screen: its canvas scales 640 x 360 units by 2, so the Play
// button covers x 440..840, y 390..490 (pixels from the bottom-left corner).
class UiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives the test, so TearDown turns it back on; gtest runs
        // TearDown even when the load below fails.
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture("ui/Menu.json").string()));
        runtime.FixedRateFrame();
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    void Pointer(PointerEvent::Kind kind, Vec2 at, int pointer = UISystem::kMousePointer) {
        runtime.GetSystem<UISystem>().Send({kind, pointer, at});
    }
    // The press gets a frame of its own. The move goes ahead of the release, so the pointer is
    // already at `up` when the button is let go.
    void Click(Vec2 down, Vec2 up) {
        Pointer(PointerEvent::Kind::Down, down);
        runtime.FixedRateFrame();
        Pointer(PointerEvent::Kind::Move, up);
        Pointer(PointerEvent::Kind::Up, up);
        runtime.FixedRateFrame();
    }
    // A running total since the scene was loaded, not the hits of the last click.
    int hits() { return runtime.scene().Find("Counter")->GetComponent<Probe>()->hits; }
    template <class T>
    T* Get(const char* path) {
        return runtime.scene().Find(path)->GetComponent<T>();
    }

    Runtime runtime;
};

TEST_F(UiInputTest, ButtonsAreLaidOutWhereTheirAnchorsPutThem) {
    std::vector<UiNode> nodes = UiTree::Collect(runtime.scene(), 1280, 720);
    auto play = std::find_if(nodes.begin(), nodes.end(), [](const UiNode& node) { return node.object->name == "Play"; });
    ASSERT_NE(play, nodes.end());
    EXPECT_FLOAT_EQ(play->rect.min.x, 440.0f);
    EXPECT_FLOAT_EQ(play->rect.min.y, 390.0f);
    EXPECT_FLOAT_EQ(play->rect.size.x, 400.0f);
    EXPECT_FLOAT_EQ(play->rect.size.y, 100.0f);
    auto close = std::find_if(nodes.begin(), nodes.end(), [](const UiNode& node) { return node.object->name == "Close"; });
    ASSERT_NE(close, nodes.end());
    EXPECT_EQ(close->rect.center(), Vec2(1100.0f, 600.0f));
    // The button sits in a hidden panel: it is still laid out and collected, but lets the pointer
    // through.
    EXPECT_FALSE(close->blocksRaycasts);
}

// Animations and sliding lists drive an element through its transform: the local position moves
// it in canvas units, the local scale shrinks it about its pivot and everything in it.
TEST_F(UiInputTest, AnElementsTransformMovesAndScalesItsRectangle) {
    Transform& play = runtime.scene().Find("Canvas/Play")->transform();
    // Canvas units count double on this screen, so (10, -5) moves the centre from (640, 440) to
    // (660, 430). The scale turns 400 x 100 into 200 x 25 and leaves the centre alone.
    play.SetLocalPosition(Vec3(10.0f, -5.0f, 0.0f));
    play.SetLocalScale(Vec3(0.5f, 0.25f, 1.0f));
    std::vector<UiNode> nodes = UiTree::Collect(runtime.scene(), 1280, 720);
    auto moved = std::find_if(nodes.begin(), nodes.end(), [](const UiNode& node) { return node.object->name == "Play"; });
    ASSERT_NE(moved, nodes.end());
    EXPECT_EQ(moved->rect.center(), Vec2(640.0f + 20.0f, 440.0f - 10.0f));
    EXPECT_EQ(moved->rect.size, Vec2(200.0f, 25.0f));
    EXPECT_FLOAT_EQ(moved->scale, 2.0f * 0.25f) << "contents follow the smaller factor";
}

struct ClickCase {
    const char* name;
    Vec2 down;
    Vec2 up;
    // By how much this click must raise the counter.
    int hits;
};

TEST_F(UiInputTest, APointerClickReachesOnlyTheButtonItWasPressedAndReleasedOn) {
    const ClickCase cases[] = {
        {"on the button's label", {640, 440}, {640, 440}, 1},
        {"near the button's corner", {445, 395}, {835, 485}, 1},
        {"released elsewhere", {640, 440}, {100, 100}, 0},
        {"pressed elsewhere", {100, 100}, {640, 440}, 0},
        {"on a button that is not interactable", {640, 300}, {640, 300}, 0},
        {"on a hidden panel that does not block input", {1100, 600}, {1100, 600}, 0},
    };
    for (const ClickCase& click : cases) {
        // The cases share one scene and its counter, so each is judged by the difference.
        int before = hits();
        Click(click.down, click.up);
        EXPECT_EQ(hits() - before, click.hits) << click.name;
    }
}

TEST_F(UiInputTest, ShowingACanvasGroupMakesItsButtonClickable) {
    auto* group = Get<CanvasGroup>("Canvas/Panel");
    group->alpha = 1.0f;
    group->interactable = true;
    group->blocksRaycasts = true;
    Click({1100, 600}, {1100, 600});
    // This button adds 1000 where Play adds 1, so the hit cannot have come from Play.
    EXPECT_EQ(hits(), 1000);
    group->interactable = false;
    Click({1100, 600}, {1100, 600});
    EXPECT_EQ(hits(), 1000) << "a group that is not interactable still catches the pointer, but clicks nothing";
}

TEST_F(UiInputTest, APressSelectsItsControlAndAPressOnNothingClearsTheSelection) {
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    Click({640, 440}, {640, 440});
    EXPECT_EQ(events->currentSelectedGameObject(), runtime.scene().Find("Canvas/Play"));
    // No control lies at this point.
    Click({100, 600}, {100, 600});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiInputTest, DraggingASliderSetsItsValueAndItsFill) {
    auto* slider = Get<Slider>("Canvas/Volume");
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Volume/Fill")->anchorMax.x, 0.5f);
    // The track begins at x = 340 and is 600 pixels long. A press at 0.79 of it stands for 7.9 on
    // the scale up to 10, which rounds to 8.
    Pointer(PointerEvent::Kind::Down, {340 + 0.79f * 600, 100});
    runtime.FixedRateFrame();
    EXPECT_FLOAT_EQ(slider->value, 8.0f) << "whole numbers round";
    // Far outside the 1280-pixel screen: the slider goes on following the pointer that pressed it.
    Pointer(PointerEvent::Kind::Move, {2000, 100});
    Pointer(PointerEvent::Kind::Up, {2000, 100});
    runtime.FixedRateFrame();
    EXPECT_FLOAT_EQ(slider->value, 10.0f) << "a drag past the end clamps";
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Volume/Fill")->anchorMax.x, 1.0f);
}

TEST_F(UiInputTest, TwoFingersPressTwoControlsAtOnce) {
    Pointer(PointerEvent::Kind::Down, {640, 440}, 1);
    Pointer(PointerEvent::Kind::Down, {400, 100}, 2);
    runtime.FixedRateFrame();
    // 260 of 600 pixels along the track is 4.33, rounded to 4. Finger 1 is released on Play while
    // finger 2 is still down, so each finger must keep its own pressed control.
    Pointer(PointerEvent::Kind::Move, {600, 100}, 2);
    Pointer(PointerEvent::Kind::Up, {640, 440}, 1);
    runtime.FixedRateFrame();
    EXPECT_EQ(hits(), 1);
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume")->value, 4.0f);
}

}  // namespace
}  // namespace hb::test
