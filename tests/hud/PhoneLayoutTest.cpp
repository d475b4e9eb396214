// The phone's screen at the sizes phones come in, by the rectangles the interface lays out and the
// circles of the touch controls: nothing off the screen, no control on another, and no touch
// control under a control of the interface, which would take the finger first.
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "hud/PlayerCanvas.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TouchLayout.h"
#include "world/DialogueManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace hb::test {
namespace {

struct Screen {
    int width;
    int height;
};
// Wide phones in landscape (16:9, 20:9 at two densities) and a tall one held upright.
constexpr Screen kPhones[] = {{1280, 720}, {1600, 720}, {2400, 1080}, {390, 844}};

std::string SizeName(const Screen& screen) {
    return std::to_string(screen.width) + " x " + std::to_string(screen.height);
}

// The shipped game as a phone runs it, headless, from `scene`.
class PhoneGame {
public:
    explicit PhoneGame(const std::string& scene, const std::string& script = "")
        : folder_(UseFreshDataFolder("hb-phone-layout")) {
        Runtime::Options options;
        options.platform = Platform::Phone;
        std::string error;
        options.inputScript = InputScript::Parse(script, "script", error);
        EXPECT_TRUE(options.inputScript) << error;
        runtime_ = std::make_unique<Runtime>(std::move(options));
        loaded_ = runtime_->LoadSceneNow(scene);
    }
    ~PhoneGame() {
        runtime_.reset();
        ReleaseDataFolder(folder_);
    }
    PhoneGame(const PhoneGame&) = delete;
    PhoneGame& operator=(const PhoneGame&) = delete;

    bool loaded() const { return loaded_; }
    Scene& scene() { return runtime_->scene(); }
    void Run(double seconds) { runtime_->RunFor(seconds); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_;
    bool loaded_ = false;
};

struct Shown {
    std::string name;
    ScreenRect rect;
    bool control = false;  // takes a finger before the touch controls do
};

// What the interface shows on a screen of this size that a finger may meet (of `within` alone,
// when given): its controls and the panels that the touch controls must not hide under.
std::vector<Shown> ShownParts(Scene& scene, const Screen& screen, std::initializer_list<const char*> panels,
                              const GameObject* within = nullptr) {
    std::vector<Shown> parts;
    for (const UiNode& node : UiTree::Collect(scene, screen.width, screen.height)) {
        if (node.alpha <= 0.0f) continue;
        if (within && !node.object->transform().IsChildOf(within->transform())) continue;
        auto* selectable = node.object->GetComponent<Selectable>();
        bool control = selectable && node.blocksRaycasts && node.interactable;
        bool panel = std::find(panels.begin(), panels.end(), node.object->name) != panels.end();
        if (control || panel) parts.push_back({node.object->name, node.rect, control});
    }
    return parts;
}

bool Has(const std::vector<Shown>& parts, const char* name) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shown& part) { return part.name == name; });
}

void ExpectLaidOutForFingers(const std::vector<Shown>& parts, const Screen& screen) {
    for (const Shown& part : parts)
        EXPECT_TRUE(OnScreen(part.rect, screen.width, screen.height)) << part.name << " off the screen";
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (!parts[i].control || !parts[j].control) continue;
            EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " on " << parts[j].name;
        }
    }
}

// A level's screen with everything open that a player may see at once: the briefing's dialogue,
// the instruction panel and the interaction button over the pause button and the touch controls.
TEST(PhoneLayout, LevelScreenKeepsEveryControlWithinReach) {
    for (const Screen& screen : kPhones) {
        SCOPED_TRACE(SizeName(screen));
        PhoneGame game("House01Scene");
        ASSERT_TRUE(game.loaded());
        game.Run(0.2);
        PlayerCanvas* hud = PlayerCanvas::Instance();
        ASSERT_NE(hud, nullptr);
        hud->gameObject().GetComponent<DialogueManager>()->StartDialogue(Dialogue{"Handler", {"You are in."}});
        hud->ShowInstructionPanel("Crouch to pass the sensor unseen.");
        game.Run(1.0);
        hud->InteractiveButton(true, "Take");
        std::vector<Shown> parts = ShownParts(game.scene(), screen, {"Instructions", "Dialogue"});
        for (const char* expected : {"Instructions", "Close", "Dialogue", "Next", "InteractButton", "PauseButton"})
            EXPECT_TRUE(Has(parts, expected)) << expected << " is not shown";
        ExpectLaidOutForFingers(parts, screen);

        std::vector<TouchCircle> touch = TouchCircles(screen.width, screen.height);
        EXPECT_EQ(touch.size(), 8u);
        for (size_t i = 0; i < touch.size(); ++i) {
            EXPECT_TRUE(OnScreen(touch[i], screen.width, screen.height)) << touch[i].label << " off the screen";
            for (size_t j = i + 1; j < touch.size(); ++j)
                EXPECT_GT(glm::length(touch[i].center - touch[j].center), touch[i].radius + touch[j].radius)
                    << touch[i].label << " on " << touch[j].label;
            for (const Shown& part : parts)
                EXPECT_GT(Clearance(part.rect, touch[i].center, touch[i].radius), 0.0f)
                    << touch[i].label << " under " << part.name;
        }
    }
}

// The main menu with the welcome of a first launch over it, and the home screen under it.
TEST(PhoneLayout, MainMenuFitsEveryPhoneAndItsWelcomeReadsForTouch) {
    for (const Screen& screen : kPhones) {
        SCOPED_TRACE(SizeName(screen));
        PhoneGame game("MainMenu");
        ASSERT_TRUE(game.loaded());
        game.Run(0.5);
        GameObject* welcome = game.scene().Find("MainMenu/Welcome");
        ASSERT_NE(welcome, nullptr);
        ASSERT_TRUE(welcome->activeInHierarchy()) << "a first launch welcomes the player";
        EXPECT_EQ(game.scene().Find("MainMenu/Welcome/Hint")->GetComponent<Text>()->text, "Tap to close");
        ExpectLaidOutForFingers(ShownParts(game.scene(), screen, {"Heading", "Body", "Hint"}, welcome), screen);

        welcome->SetActive(false);
        std::vector<Shown> home = ShownParts(game.scene(), screen, {});
        for (const char* expected : {"Play", "Settings", "Rate", "MoreGames", "Gift", "Privacy"})
            EXPECT_TRUE(Has(home, expected)) << expected << " is not shown";
        ExpectLaidOutForFingers(home, screen);
    }
}

// The words beside and below the controls: none of them under a control.
void ExpectTextsClearOfControls(const std::vector<Shown>& parts) {
    for (const Shown& words : parts) {
        if (words.control || words.name == "Heading") continue;
        for (const Shown& control : parts) {
            if (control.control) {
                EXPECT_FALSE(Overlap(words.rect, control.rect)) << words.name << " on " << control.name;
            }
        }
    }
}

TEST(PhoneLayout, TheSettingsAndKeysScreensFitEveryPhone) {
    for (const Screen& screen : kPhones) {
        SCOPED_TRACE(SizeName(screen));
        PhoneGame game("MainMenu", "0.1 click \"MainMenu/Welcome\"\n"
                                   "0.2 click \"MainMenu/Home/Settings\"\n");
        ASSERT_TRUE(game.loaded());
        game.Run(0.3);
        GameObject* settings = game.scene().Find("MainMenu/Settings");
        ASSERT_TRUE(settings && settings->activeInHierarchy());
        std::vector<Shown> parts = ShownParts(game.scene(), screen, {"Heading", "Caption", "Conflicts"}, settings);
        for (const char* expected : {"Sound", "InvertLook", "Effects", "Music", "Voices", "FieldOfView", "Look", "Shake",
                                     "SlowMotion", "Back", "Keys", "ResetControls"})
            EXPECT_TRUE(Has(parts, expected)) << expected << " is not shown";
        ExpectLaidOutForFingers(parts, screen);
        ExpectTextsClearOfControls(parts);

        settings->SetActive(false);
        GameObject* keys = game.scene().Find("MainMenu/Keys");
        keys->SetActive(true);
        game.Run(0.1);
        parts = ShownParts(game.scene(), screen, {"Heading", "Caption", "Hint"}, keys);
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](const Shown& part) { return part.control; }), 11)
            << "ten actions and Back";
        ExpectLaidOutForFingers(parts, screen);
        ExpectTextsClearOfControls(parts);
    }
}

// The welcome goes by itself after a while, and at once at a tap: a phone has no Escape key.
TEST(PhoneLayout, ATapClosesTheWelcome) {
    PhoneGame game("MainMenu", "0.5 click \"MainMenu/Welcome\"\n");
    ASSERT_TRUE(game.loaded());
    game.Run(0.4);
    ASSERT_TRUE(game.scene().Find("MainMenu/Welcome")->activeInHierarchy());
    game.Run(0.3);
    EXPECT_FALSE(game.scene().Find("MainMenu/Welcome")->activeInHierarchy());
}

}  // namespace
}  // namespace hb::test
