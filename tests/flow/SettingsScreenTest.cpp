// The settings screen's view and control choices, worked as a player works them: clicks on its
// sliders and buttons, the choices applied at once and kept in the settings file.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/SettingsFile.h"
#include "tests/flow/FlowScenario.h"
#include "tests/flow/SaveTestFiles.h"

#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

class SettingsScreenTest : public FlowScenario {
protected:
    void SetUp() override {
        FlowScenario::SetUp();
        WriteSave(Unlocked({0}));
    }
    std::string Label(const std::string& path) { return Object(path).GetComponent<Text>()->text; }
    nlohmann::json Written() { return nlohmann::json::parse(ReadBytes(SettingsFile::FilePath())); }
    const PlayerSettings& Held() { return DataHandler::Instance()->settings; }
};

TEST_F(SettingsScreenTest, TheSlidersAndTheInvertButtonChooseAndTheChoicesAreKept) {
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.2 click \"MainMenu/Settings/InvertLook\"\n"
                      "0.3 click \"MainMenu/Settings/FieldOfView\"\n"
                      "0.4 click \"MainMenu/Settings/Shake\"\n"
                      "0.5 click \"MainMenu/Settings/Look\"\n"
                      "0.6 click \"MainMenu/Settings/Back\"\n");
    RunUntil(0.25);
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    EXPECT_TRUE(Held().look.inverted) << "applied at once, not only when the screen closes";
    RunUntil(0.8);
    nlohmann::json written = Written();
    EXPECT_EQ(written["look"]["inverted"], true);
    EXPECT_NEAR(written["look"]["mouse"].get<double>(), 1.55, 0.01) << "the middle of 0.1 to 3";
    EXPECT_NEAR(written["view"]["fieldOfView"].get<double>(), 70.0, 0.01);
    EXPECT_NEAR(written["view"]["shake"].get<double>(), 0.5, 0.01);
    EXPECT_FALSE(written["view"].contains("slowMotion")) << "never moved";

    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n");
    Run(0.2);
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    EXPECT_NEAR(Object("MainMenu/Settings/FieldOfView").GetComponent<Slider>()->value, 70.0f, 0.01f);
    EXPECT_NEAR(Object("MainMenu/Settings/Look").GetComponent<Slider>()->value, 1.55f, 0.01f);
    EXPECT_EQ(Object("MainMenu/Settings/SlowMotion").GetComponent<Slider>()->value, 1.0f);
}

TEST_F(SettingsScreenTest, KeyConflictsAreShownAndResetControlsClearsThem) {
    WriteBytes(SettingsFile::FilePath(),
               R"({"keys": {"Fire1": ["F"], "Fire2": ["F"], "Jump": ["Space"]}, "look": {"mouse": 2, "inverted": true}})");
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.3 click \"MainMenu/Settings/ResetControls\"\n"
                      "0.5 click \"MainMenu/Settings/Back\"\n");
    RunUntil(0.2);
    EXPECT_EQ(Label("MainMenu/Settings/Conflicts"), "F works Fire, Aim");
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    RunUntil(0.4);
    EXPECT_EQ(Label("MainMenu/Settings/Conflicts"), "");
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: OFF");
    EXPECT_EQ(Object("MainMenu/Settings/Look").GetComponent<Slider>()->value, 1.0f);
    EXPECT_TRUE(Held().keys.rebound().empty());
    RunUntil(0.6);
    EXPECT_EQ(Written(), nlohmann::json::object()) << "nothing left but the game's own";
}

}  // namespace
}  // namespace hb::test
