#include "engine/scene.h"
#include "engine/time.h"
#include "engine/render/Screen.h"
#include "engine/ui.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

// The turned fixture on a 640 x 360 screen (one pixel per canvas unit): a bar of 200 x 20 about
// the screen's centre (320, 180), turned a quarter anticlockwise, with a tip pinned to its right
// end. Points are pixels from the bottom-left corner.
class UiTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture("ui/Turned.json").string()));
        Screen::SetSize(640, 360);
        runtime.FixedRateFrame();
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    UiNode Node(const char* name) {
        std::vector<UiNode> nodes = UiTree::Collect(runtime.scene(), 640, 360);
        auto found = std::find_if(nodes.begin(), nodes.end(), [name](const UiNode& node) { return node.object->name == name; });
        EXPECT_NE(found, nodes.end()) << name;
        return found == nodes.end() ? UiNode{} : *found;
    }
    void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
    int ClicksAt(Vec2 point) {
        UISystem& ui = runtime.GetSystem<UISystem>();
        ui.Send({PointerEvent::Kind::Down, UISystem::kMousePointer, point});
        runtime.FixedRateFrame();
        ui.Send({PointerEvent::Kind::Up, UISystem::kMousePointer, point});
        runtime.FixedRateFrame();
        return runtime.scene().Find("Counter")->GetComponent<Probe>()->hits;
    }

    Runtime runtime;
};

TEST_F(UiTurnTest, ATurnedElementAndItsChildrenTurnAboutItsPivot) {
    UiNode bar = Node("Bar");
    std::array<Vec2, 4> corners = bar.Corners();
    ExpectNear(corners[0], {330, 80});
    ExpectNear(corners[1], {330, 280});
    ExpectNear(corners[2], {310, 280});
    ExpectNear(corners[3], {310, 80});
    // The tip sat at the bar's right end; it now sits at its top.
    ExpectNear(Node("Tip").ScreenCenter(), {320, 280});
}

TEST_F(UiTurnTest, PointerHitsFollowTheTurnedShape) {
    EXPECT_EQ(ClicksAt({400, 180}), 0);  // inside the bar as it was laid out, outside as drawn
    EXPECT_EQ(ClicksAt({320, 260}), 1);
}

TEST_F(UiTurnTest, TurningTheCanvasTurnsAllItHoldsAboutTheScreenCentre) {
    runtime.scene().Find("Canvas/Bar")->transform().SetLocalRotation(Rotation::Euler(0.0f, 0.0f, 0.0f));
    runtime.scene().Find("Canvas")->transform().SetLocalRotation(Rotation::Euler(0.0f, 0.0f, -90.0f));
    // The bar's right end turns clockwise to the bottom; the tilt of a shake about x or y is no turn.
    ExpectNear(Node("Tip").ScreenCenter(), {320, 80});
    runtime.scene().Find("Canvas")->transform().SetLocalRotation(Rotation::Euler(5.0f, -4.0f, 0.0f));
    EXPECT_NEAR(Node("Tip").ScreenCenter().y, 180.0f, 0.5f);
}

}  // namespace
}  // namespace hb::test
