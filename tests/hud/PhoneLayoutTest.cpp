// The phone's screen at the sizes phones come in, by the rectangles the interface lays out and the
// circles of the touch controls: nothing off the screen, no control on another, and no touch
// control under a control of the interface, which would take the finger first. The level's screen
// also at every UI scale the player may choose, on phones and desktops.
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "hud/PlayerCanvas.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TouchLayout.h"
#include "world/DialogueManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace hb::test {
namespace {

struct Screen {
    int width;
    int height;
};
// Wide phones in landscape (16:9, 20:9 at two densities) and a tall one held upright.
constexpr Screen kPhones[] = {{1280, 720}, {1600, 720}, {2400, 1080}, {390, 844}};

// Desktop windows: the game's own size and a full-HD screen.
constexpr Screen kDesktops[] = {{1280, 720}, {1920, 1080}};
constexpr float kUiScales[] = {0.75f, 1.0f, 1.5f};

std::string SizeName(const Screen& screen) {
    return std::to_string(screen.width) + " x " + std::to_string(screen.height);
}

// The shipped game as a phone (or a desktop) runs it, headless, from `scene`, with the player's
// settings file holding `settings` when given.
class PhoneGame {
public:
    explicit PhoneGame(const std::string& scene, const std::string& script = "", const std::string& settings = "",
                       Platform platform = Platform::Phone)
        : folder_(UseFreshDataFolder("hb-phone-layout")) {
        if (!settings.empty()) std::ofstream(folder_ / "Settings.json") << settings;
        Runtime::Options options;
        options.platform = platform;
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
    const GameObject* object = nullptr;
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
        if (control || panel) parts.push_back({node.object->name, node.rect, control, node.object});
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
// the instruction panel and the interaction button over the pause button (and on a phone the touch
// controls).
void OpenEverything(PhoneGame& game) {
    game.Run(0.2);
    PlayerCanvas* hud = PlayerCanvas::Instance();
    ASSERT_NE(hud, nullptr);
    hud->gameObject().GetComponent<DialogueManager>()->StartDialogue(
        Dialogue{"Handler", {"You are in. The owners are out tonight, and the dog sleeps in the shed."}});
    hud->ShowInstructionPanel("Crouch behind the hedge and watch the guard's round.");
    game.Run(1.0);
    hud->InteractiveButton(true, "Take");
}

constexpr std::initializer_list<const char*> kLevelPanels = {"Instructions", "Dialogue", "MainNotifs"};

void ExpectClearOfTouchControls(const std::vector<Shown>& parts, const Screen& screen, const TouchStyle& style) {
    std::vector<TouchCircle> touch = TouchCircles(screen.width, screen.height, style);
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

TEST(PhoneLayout, LevelScreenKeepsEveryControlWithinReach) {
    for (const Screen& screen : kPhones) {
        SCOPED_TRACE(SizeName(screen));
        PhoneGame game("House01Scene");
        ASSERT_TRUE(game.loaded());
        OpenEverything(game);
        std::vector<Shown> parts = ShownParts(game.scene(), screen, kLevelPanels);
        for (const char* expected : {"Instructions", "Close", "Dialogue", "Next", "InteractButton", "PauseButton"})
            EXPECT_TRUE(Has(parts, expected)) << expected << " is not shown";
        ExpectLaidOutForFingers(parts, screen);
        ExpectClearOfTouchControls(parts, screen, TouchStyle());
    }
}

// Panels and controls side by side, none on another (a control on its own panel aside).
void ExpectApart(const std::vector<Shown>& parts) {
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Transform& a = parts[i].object->transform();
            const Transform& b = parts[j].object->transform();
            if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
            EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " on " << parts[j].name;
        }
}

// Every word shown lies on the screen; the dialogue's and the instructions' are large enough to
// read and stand on their panel's background.
void ExpectTextReadable(Scene& scene, const Screen& screen, float uiScale) {
    constexpr float kReadablePixels = 12.0f;
    std::vector<UiNode> nodes = UiTree::Collect(scene, screen.width, screen.height);
    for (const UiNode& node : nodes) {
        const Text* text = node.object->GetComponent<Text>();
        if (!text || text->text.empty() || node.alpha <= 0.0f) continue;
        EXPECT_TRUE(OnScreen(node.rect, screen.width, screen.height)) << node.object->name << " off the screen";
        const GameObject* parent = node.object->transform().parent() ? &node.object->transform().parent()->gameObject()
                                                                     : nullptr;
        if (!parent || (parent->name != "Dialogue" && parent->name != "Instructions")) continue;
        EXPECT_GE(static_cast<float>(text->fontSize) * node.scale, kReadablePixels * std::min(uiScale, 1.0f))
            << parent->name << "/" << node.object->name;
        auto panel = std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& other) { return other.object == parent; });
        ASSERT_NE(panel, nodes.end());
        const Image* background = parent->GetComponent<Image>();
        ASSERT_NE(background, nullptr) << parent->name << " has no background";
        EXPECT_GE(background->color.w * panel->alpha, 0.5f) << parent->name << "'s background";
        EXPECT_TRUE(panel->rect.Contains(node.rect.center())) << node.object->name << " beside its panel";
    }
}

// The HUD's pixels per unit, as the dialogue panel stands.
float HudScale(Scene& scene, const Screen& screen) {
    for (const UiNode& node : UiTree::Collect(scene, screen.width, screen.height))
        if (node.object->name == "Dialogue") return node.scale;
    ADD_FAILURE() << "no dialogue shown";
    return 0.0f;
}

std::string UiScaleSettings(float scale) { return "{\"view\": {\"uiScale\": " + std::to_string(scale) + "}}"; }

TEST(PhoneLayout, EveryUiScaleKeepsTheLevelScreenApartReadableAndOnScreen) {
    struct Case {
        Platform platform;
        std::vector<Screen> screens;
    };
    const Case cases[] = {{Platform::Phone, {std::begin(kPhones), std::end(kPhones)}},
                          {Platform::Desktop, {std::begin(kDesktops), std::end(kDesktops)}}};
    for (const Case& test : cases) {
        for (float uiScale : kUiScales) {
            PhoneGame game("House01Scene", "", UiScaleSettings(uiScale), test.platform);
            ASSERT_TRUE(game.loaded());
            OpenEverything(game);
            for (const Screen& screen : test.screens) {
                SCOPED_TRACE(SizeName(screen) + (test.platform == Platform::Phone ? " phone" : " desktop") +
                             " at UI scale " + std::to_string(uiScale));
                std::vector<Shown> parts = ShownParts(game.scene(), screen, kLevelPanels);
                ExpectLaidOutForFingers(parts, screen);
                ExpectApart(parts);
                ExpectTextReadable(game.scene(), screen, uiScale);
                if (test.platform == Platform::Phone)
                    ExpectClearOfTouchControls(parts, screen, InputSystem::Find()->touchStyle);
            }
        }
    }
}

// The scale is the player's: smaller below 100 % on every screen, larger above it wherever the
// screen has the room (a phone held upright has none to spare).
TEST(PhoneLayout, TheHudFollowsTheUiScale) {
    struct Case {
        Platform platform;
        Screen screen;
        bool grows;
    };
    const Case cases[] = {{Platform::Desktop, {1280, 720}, true},  {Platform::Desktop, {1920, 1080}, true},
                          {Platform::Phone, {1280, 720}, true},    {Platform::Phone, {2400, 1080}, true},
                          {Platform::Phone, {390, 844}, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(SizeName(test.screen) + (test.platform == Platform::Phone ? " phone" : " desktop"));
        float scales[3];
        for (size_t i = 0; i < 3; ++i) {
            PhoneGame game("House01Scene", "", UiScaleSettings(kUiScales[i]), test.platform);
            ASSERT_TRUE(game.loaded());
            OpenEverything(game);
            scales[i] = HudScale(game.scene(), test.screen);
        }
        EXPECT_NEAR(scales[0], scales[1] * 0.75f, 1e-4f);
        if (test.grows) EXPECT_GT(scales[2], scales[1] * 1.1f);
        else EXPECT_GE(scales[2], scales[1]);
    }
    // On a desktop nothing stands in the way of the whole 150 %.
    PhoneGame desktop("House01Scene", "", UiScaleSettings(1.5f), Platform::Desktop);
    OpenEverything(desktop);
    EXPECT_NEAR(HudScale(desktop.scene(), {1280, 720}), 1.5f, 1e-4f);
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
                                     "SlowMotion", "Back", "Keys", "More", "ResetControls"})
            EXPECT_TRUE(Has(parts, expected)) << expected << " is not shown";
        ExpectLaidOutForFingers(parts, screen);
        ExpectTextsClearOfControls(parts);

        // The other pages, each opened alone: how many controls they show.
        struct Page {
            const char* path;
            long controls;
            const char* what;
        };
        const Page pages[] = {{"MainMenu/Keys", 12, "ten actions, Back and Gamepad"},
                              {"MainMenu/Gamepad", 8, "seven actions and Back"},
                              {"MainMenu/MoreSettings", 8, "three sliders, four switches and Back"}};
        settings->SetActive(false);
        for (const Page& page : pages) {
            GameObject* shown = game.scene().Find(page.path);
            shown->SetActive(true);
            game.Run(0.1);
            parts = ShownParts(game.scene(), screen, {"Heading", "Caption", "Hint"}, shown);
            EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](const Shown& part) { return part.control; }),
                      page.controls)
                << page.what;
            ExpectLaidOutForFingers(parts, screen);
            ExpectTextsClearOfControls(parts);
            shown->SetActive(false);
        }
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
