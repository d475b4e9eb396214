#include "engine/ui/UiTree.h"
#include "tests/controller/PlayerScenario.h"
#include "tests/support/TouchLayout.h"
#include "world/DialogueManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

// The house's briefing panel, open, laid out on a screen of `width` x `height`.
UiNode DialoguePanel(Platform platform, int width, int height) {
    PlayerScenario game("", platform, AssetDatabase::DefaultRoot(), Fixture("world/House.json").string());
    EXPECT_TRUE(game.loaded());
    game.Frames(1);
    GameObject* hud = game.runtime().scene().Find("Player/Hud");
    EXPECT_NE(hud, nullptr);
    if (!hud) return {};
    hud->GetComponent<DialogueManager>()->StartDialogue(Dialogue{"Handler", {"You are in."}});
    game.Frames(1);
    std::vector<UiNode> nodes = UiTree::Collect(game.runtime().scene(), width, height);
    auto panel = std::find_if(nodes.begin(), nodes.end(), [](const UiNode& node) { return node.object->name == "Dialogue"; });
    EXPECT_NE(panel, nodes.end());
    return panel == nodes.end() ? UiNode{} : *panel;
}

TEST(DialoguePanelLayoutTest, OnAPhoneTheDialogueKeepsClearOfTheTouchControls) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1600, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        UiNode panel = DialoguePanel(Platform::Phone, width, height);
        // Still wide enough to read: a line holds 24 letters of the sentence's size (28) or more,
        // beside the sentence's margins (12 a side).
        ASSERT_GT(panel.rect.size.x - 24.0f * panel.scale, 24.0f * 0.6f * 28.0f * panel.scale);
        for (const TouchCircle& control : TouchCircles(width, height))
            EXPECT_GT(Clearance(panel.rect, control.center, control.radius), 0.0f) << control.label;
    }
}

TEST(DialoguePanelLayoutTest, OnADesktopTheDialogueStaysAtTheBottomCentre) {
    ScreenRect panel = DialoguePanel(Platform::Desktop, 1280, 720).rect;
    EXPECT_FLOAT_EQ(panel.min.y, 30.0f);
    EXPECT_FLOAT_EQ(panel.center().x, 640.0f);
    EXPECT_FLOAT_EQ(panel.size.x, 800.0f);
}

}  // namespace
}  // namespace hb::test
