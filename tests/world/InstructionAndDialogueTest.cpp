/*
 * Sends the player into trigger zones of the small house and checks the HUD panels they fill: an
 * instruction with an optional picture, and a dialogue stepped through with its Next button.
 * Listeners are attached before a zone is entered, and two frames follow a teleport so that a
 * physics step can notice the move and the panels are up to date. The last test uses no zone and
 * calls StartDialogue itself.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/world/HouseScenario.h"
#include "world/DialogueManager.h"
#include "world/InstructionObject.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

const Vec3 kInTheHint(8.0f, 0.0f, -5.0f);
const Vec3 kInTheBriefing(-8.0f, 0.0f, -5.0f);
constexpr const char* kHint = "Doors open away from you.\nSome want a key.";

TEST(InstructionAndDialogueTest, AnInstructionZoneShowsItsMessageWithOrWithoutAPicture) {
    for (bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with picture" : "message only");
        HouseScenario house;
        ASSERT_TRUE(house.loaded());
        std::shared_ptr<Sprite> picture;
        if (withPicture) {
            std::string error;
            picture = house.game().runtime().assets().Load<Sprite>("textures/Carpet.png", error);
            ASSERT_TRUE(picture) << error;
            // Set before the zone is entered, because the entry is what fills the panel.
            house.Get<InstructionObject>("Hint").tutorialImg = picture;
        }
        int raised = 0;
        house.Get<InstructionObject>("Hint").OnInstruction.AddListener([&] { ++raised; });
        house.Frames(2);
        house.Teleport(kInTheHint);
        house.Frames(2);

        EXPECT_EQ(raised, 1);
        EXPECT_EQ(house.Get<Text>("Player/Hud/Instructions/Message").text, kHint);
        EXPECT_FLOAT_EQ(house.Get<CanvasGroup>("Player/Hud/Instructions").alpha, 1.0f);
        Image& image = house.Get<Image>("Player/Hud/Instructions/Picture");
        // Without a picture the image object stays in the panel and is made fully transparent
        // instead.
        EXPECT_FLOAT_EQ(image.color.w, withPicture ? 1.0f : 0.0f);
        if (withPicture) {
            EXPECT_EQ(image.sprite, picture);
        }
        EXPECT_TRUE(house.log().ContainsInfo(fmt::format("Instruction: {}", kHint)));
        Button& close = house.Get<Button>("Player/Hud/Instructions/Close");
        EXPECT_FALSE(close.interactable) << "locked for its first seconds";
        // RunUntil counts from the scenario's start, so the button has a little less than 2.5
        // seconds from the entry to unlock.
        house.RunUntil(2.5);
        EXPECT_TRUE(close.interactable);

        house.Teleport(Vec3(0.0f));
        // These frames let the exit register; without them, going straight back would not count as
        // a new entry.
        house.Frames(2);
        house.Teleport(kInTheHint);
        house.Frames(2);
        EXPECT_EQ(raised, 2) << "each entry shows it again";
    }
}

TEST(InstructionAndDialogueTest, TheBriefingPlaysSentenceBySentenceOnce) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    DialogueManager& dialogue = house.Get<DialogueManager>("Player/Hud");
    std::vector<std::string> events;
    dialogue.OnConversationStart.AddListener([&] { events.push_back("start"); });
    dialogue.OnConversationEnd.AddListener([&] { events.push_back("end"); });
    GameObject& panel = house.Object("Player/Hud/Dialogue");
    Text& sentence = house.Get<Text>("Player/Hud/Dialogue/Sentence");
    house.Frames(2);
    house.Teleport(kInTheBriefing);
    house.Frames(2);

    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(house.Get<Text>("Player/Hud/Dialogue/Speaker").text, "Handler");
    EXPECT_EQ(sentence.text, "You are in.");
    EXPECT_TRUE(house.log().ContainsInfo("Handler: You are in."));
    // Two sentences take two presses: the first brings up the second sentence, and the next one
    // finds none left and closes the panel.
    house.Get<Button>("Player/Hud/Dialogue/Next").Press();
    EXPECT_EQ(sentence.text, "The safe is upstairs.");
    house.Get<Button>("Player/Hud/Dialogue/Next").Press();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));

    house.Teleport(Vec3(0.0f));
    house.Frames(2);
    house.Teleport(kInTheBriefing);
    house.Frames(2);
    EXPECT_FALSE(panel.activeSelf()) << "the trigger switched itself off";
}

TEST(InstructionAndDialogueTest, AnEmptyDialogueClosesBeforeItStartsAndKeepsTheOldText) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.Frames(1);
    DialogueManager& dialogue = house.Get<DialogueManager>("Player/Hud");
    std::vector<std::string> events;
    dialogue.OnConversationStart.AddListener([&] { events.push_back("start"); });
    dialogue.OnConversationEnd.AddListener([&] { events.push_back("end"); });
    Text& sentence = house.Get<Text>("Player/Hud/Dialogue/Sentence");
    sentence.text = "earlier";
    // No frame runs between this call and the checks, so both events come from StartDialogue
    // itself. With no sentence to show, it ends the conversation first and raises the start event
    // afterwards; the speaker's name is written all the same.
    dialogue.StartDialogue(Dialogue{"Nobody", {}});
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start"}));
    EXPECT_FALSE(house.Object("Player/Hud/Dialogue").activeSelf());
    EXPECT_EQ(sentence.text, "earlier");
    EXPECT_EQ(house.Get<Text>("Player/Hud/Dialogue/Speaker").text, "Nobody");
}

}  // namespace
}  // namespace hb::test
