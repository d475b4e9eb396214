// The player's settings kept from run to run: chosen on the settings screen, written to their
// own file beside the save, read again at the next start, and what a damaged file leads to.
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "flow/SettingsFile.h"
#include "flow/SoundManager.h"
#include "tests/flow/FlowScenario.h"
#include "tests/flow/SaveTestFiles.h"
#include "tests/support/HousebreakProcess.h"

#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Checks that the volumes and other choices of a player reach the disk and come back, by comparing
// the JSON in the file, the mixer's decibels and the sliders on the screen. Most tests write a
// save, start the main menu with a timed click script, stop between the clicks to look, and then
// start again to see what is read back. The damaged-file tests put their bytes in place before
// Start, because the file is read at a start, and then look at the logged errors and the copy kept
// aside. One test calls Save and Load directly and one runs the whole program.
class SettingsFileTest : public FlowScenario {
protected:
    fs::path settingsFile() const { return folder_ / "Settings.json"; }
    fs::path keptFile() const { return folder_ / "Settings.json.damaged"; }

    float SliderValue(const std::string& name) {
        return Object("MainMenu/Settings/" + name).GetComponent<Slider>()->value;
    }
    float MixerVolume(const std::string& parameter) {
        float decibels = 0.0f;
        // If GetFloat reports failure, decibels stays 0, which is also what several tests expect
        // of an untouched volume. Checking the result keeps a misspelt parameter from passing as a
        // default.
        EXPECT_TRUE(SoundManager::Instance()->mixer->GetFloat(parameter, decibels));
        return decibels;
    }
    // Switches the two screens by hand, for starts that have no click script. The short run gives
    // the newly shown screen some frames before its sliders are read.
    void OpenSettings() {
        Object("MainMenu/Home").SetActive(false);
        Object("MainMenu/Settings").SetActive(true);
        Run(0.1);
    }
    // Copies the error texts in the order they were logged. The folder test relies on that order
    // when it takes the read's line first and the write's line second.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const CapturingLogSink::Line& line : log_.lines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

// The effects slider clicked in its middle is -40 dB, the music slider near its left end lower.
constexpr const char* kChooseVolumes =
    "0.1 click \"MainMenu/Home/Settings\"\n"
    "0.3 click \"MainMenu/Settings/Effects\"\n"
    "0.5 click \"MainMenu/Settings/Back\"\n";

TEST_F(SettingsFileTest, VolumesChosenOnTheSettingsScreenSurviveARestart) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", kChooseVolumes);
    // At 0.4 s the slider has been clicked at 0.3 s, while Back follows only at 0.5 s, so the
    // choice is made but the screen is still open.
    RunUntil(0.4);
    EXPECT_FALSE(fs::exists(settingsFile())) << "written when the screen closes, not on every change";
    RunUntil(0.7);
    ASSERT_TRUE(fs::exists(settingsFile()));
    nlohmann::json written = nlohmann::json::parse(ReadBytes(settingsFile()));
    EXPECT_NEAR(written["effectsVolume"].get<double>(), -40.0, 0.5);
    EXPECT_FALSE(written.contains("musicVolume")) << "a volume never chosen is left to the game";
    // The mask covers the nine read, write and execute bits, so the test asks for exactly 0600:
    // nothing for the group or for others.
    EXPECT_EQ(fs::status(settingsFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // This start has no script, so no click chooses a volume a second time.
    Start("MainMenu");
    Run(0.2);
    EXPECT_NEAR(MixerVolume("sfxVol"), -40.0f, 0.5f) << "applied at start, before the settings screen opens";
    OpenSettings();
    EXPECT_NEAR(SliderValue("Effects"), -40.0f, 0.5f);
    EXPECT_EQ(SliderValue("Music"), 0.0f);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The guards' calls have their own volume beside the effects and the music, kept like them.
TEST_F(SettingsFileTest, TheVoicesVolumeChosenOnTheSettingsScreenSurvivesARestart) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.3 click \"MainMenu/Settings/Voices\"\n"
                      "0.5 click \"MainMenu/Settings/Back\"\n");
    // Between the slider's click at 0.3 s and Back at 0.5 s the mixer already has to follow,
    // although nothing is written yet.
    RunUntil(0.4);
    EXPECT_NEAR(MixerVolume("voicesVol"), -40.0f, 0.5f) << "heard at once";
    EXPECT_EQ(MixerVolume("sfxVol"), 0.0f);
    RunUntil(0.7);
    ASSERT_TRUE(fs::exists(settingsFile()));
    nlohmann::json written = nlohmann::json::parse(ReadBytes(settingsFile()));
    EXPECT_NEAR(written["voicesVolume"].get<double>(), -40.0, 0.5);
    EXPECT_FALSE(written.contains("effectsVolume"));

    // Clears the value the click left on the mixer, so that the -40 dB found after the next start
    // has been applied anew and is not a remainder of this run.
    SoundManager::Instance()->mixer->ClearFloat("voicesVol");
    Start(LevelFixture());
    Run(0.2);
    EXPECT_NEAR(MixerVolume("voicesVol"), -40.0f, 0.5f) << "applied in a level after a restart";
    Start("MainMenu");
    Run(0.2);
    OpenSettings();
    EXPECT_NEAR(SliderValue("Voices"), -40.0f, 0.5f);
    EXPECT_EQ(SliderValue("Effects"), 0.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SettingsFileTest, ADamagedFileIsReportedOnceKeptAsideAndTheDefaultsHold) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string place;  // where the line says the file went wrong
    };
    // Text that does not parse is placed by line and column: the 22 characters of the first case
    // leave the parser at column 23. Faults in well-formed JSON are placed by the path to the
    // value, with list entries counted from 0, so /keys/Jump/1 is the second key of Jump. The last
    // case is one byte longer than the limit.
    const std::vector<Case> cases{
        {"not JSON", "{\"effectsVolume\": -40,", "line 1, column 23"},
        {"a value out of range", "{\"effectsVolume\": -40, \"musicVolume\": 300}", "/musicVolume: expected decibels"},
        {"a value of the wrong kind", "{\"musicVolume\": \"loud\"}", "/musicVolume: expected decibels"},
        {"voices louder than the mixer goes", "{\"voicesVolume\": 21}", "/voicesVolume: expected decibels"},
        {"not an object", "[1, 2]", "/: expected an object of settings, got array"},
        {"keys that are no object", "{\"keys\": [1]}", "/keys: expected an object of actions and their keys, got array"},
        {"a key list that is not a list", "{\"keys\": {\"Jump\": \"Space\"}}", "/keys/Jump: expected a list"},
        {"a gamepad button that is no name", "{\"pad\": {\"Jump\": [3]}}", "/pad/Jump/0: expected a key name"},
        {"an empty key name", "{\"keys\": {\"Jump\": [\"Space\", \"\"]}}", "/keys/Jump/1: expected a key name"},
        {"a sensitivity out of range", "{\"look\": {\"touch\": 0}}", "/look/touch: expected a sensitivity"},
        {"inverted look that is no flag", "{\"look\": {\"inverted\": 1}}", "/look/inverted: expected true or false"},
        {"a field of view out of range", "{\"view\": {\"fieldOfView\": 170}}", "/view/fieldOfView: expected degrees"},
        {"a shake stronger than the game's", "{\"view\": {\"shake\": 2}}", "/view/shake: expected a strength"},
        {"a UI scale past the largest", "{\"view\": {\"uiScale\": 3}}", "/view/uiScale: expected a scale from 0.75 to 1.5"},
        {"a radial blur that is no flag", "{\"view\": {\"radialBlur\": \"off\"}}",
         "/view/radialBlur: expected true or false"},
        {"touch controls too faint to see", "{\"touch\": {\"opacity\": 0}}", "/touch/opacity: expected an opacity"},
        {"a touch section that is no object", "{\"touch\": 1}", "/touch: expected an object"},
        {"a press mode the game has not", "{\"press\": {\"crouch\": \"tap\"}}",
         "/press/crouch: expected \"toggle\" or \"hold\""},
        {"larger than settings may be", std::string(SettingsFile::kMaxFileBytes + 1, ' '), "larger than"},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // Each case needs an empty folder. A kept file left by the case before would hold the
        // plain .damaged name, and this one would be put under a numbered name instead.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteSave(Unlocked({0}));
        WriteBytes(settingsFile(), damaged.bytes);
        // Drops the lines of earlier cases, so the single error counted below belongs to this
        // start.
        log_.Clear();

        Start("MainMenu");
        Run(0.2);
        std::vector<std::string> errors = Errors();
        // An assertion rather than an expectation, because errors[0] is read next. A failure here
        // ends the whole test, with the cases that are left.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(settingsFile().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(damaged.place), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the game starts with the default settings and the file is kept as " +
                                 keptFile().string()),
                  std::string::npos)
            << errors[0];
        EXPECT_EQ(ReadBytes(keptFile()), damaged.bytes);
        EXPECT_FALSE(fs::exists(settingsFile()));
        // In the second case effectsVolume is a valid -40 beside a bad musicVolume, yet the mixer
        // stays at 0 dB: one bad value turns down the whole file, not just its own entry.
        EXPECT_EQ(MixerVolume("sfxVol"), 0.0f);
        OpenSettings();
        EXPECT_EQ(SliderValue("Effects"), 0.0f);
    }
}

TEST_F(SettingsFileTest, NewChoicesAfterADamagedFileLeaveTheKeptFileAlone) {
    WriteSave(Unlocked({0}));
    WriteBytes(settingsFile(), "not settings");
    // Takes the plain .damaged name beforehand, so the newly damaged file has to move to the next
    // free one, which ends in .2.
    WriteBytes(keptFile(), "an older damaged file");
    Start("MainMenu", kChooseVolumes);
    // Runs past Back at 0.5 s, so by now the damaged file has been moved away at the start and a
    // new one written in its place.
    Run(0.8);
    EXPECT_EQ(ReadBytes(keptFile()), "an older damaged file");
    EXPECT_EQ(ReadBytes(folder_ / "Settings.json.damaged.2"), "not settings");
    ASSERT_TRUE(fs::exists(settingsFile()));
    EXPECT_NEAR(nlohmann::json::parse(ReadBytes(settingsFile()))["effectsVolume"].get<double>(), -40.0, 0.5);
}

TEST_F(SettingsFileTest, EveryChoiceReadsBackAsWrittenAndUnknownOnesArePassedOver) {
    PlayerSettings chosen;
    chosen.effectsVolume = -12.5f;
    chosen.musicVolume = -80.0f;
    chosen.voicesVolume = -6.0f;
    chosen.keys.Rebind("Jump", {"Space"});
    chosen.keys.Rebind("Fire1", {"F", "Keypad 0"});
    chosen.pad.Rebind("Mouse ScrollWheel", {"dpright"});
    // In the order mouse, stick, touch and inverted, as the JSON at the end of this test shows.
    chosen.look = {1.5f, 0.25f, 3.0f, true};
    chosen.fieldOfView = 75.0f;
    chosen.shakeStrength = 0.0f;
    chosen.slowMotionStrength = 0.5f;
    chosen.radialBlur = false;
    chosen.uiScale = 1.25f;
    chosen.touchSize = 0.8f;
    chosen.touchOpacity = 0.5f;
    // Crouch is held and aim toggles. The third is left to the game, and a mode left at Standard
    // gets no entry in the file.
    chosen.press = {PressMode::Hold, PressMode::Toggle, PressMode::Standard};
    std::string error;
    ASSERT_TRUE(SettingsFile::Save(chosen, error)) << error;
    EXPECT_EQ(SettingsFile::Load(), chosen);

    nlohmann::json later = chosen.ToJson();
    later["subtitles"] = true;
    // Braces around one string make a JSON list, the form a key list must have, so this entry is
    // well formed and merely names an action that is not known.
    later["keys"]["Dance"] = {"X"};
    later["pad"]["+Vertical"] = {"dpup"};
    WriteBytes(settingsFile(), later.dump());
    EXPECT_EQ(SettingsFile::Load(), chosen);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // These two keys are Jump's defaults. The rebound map holds only what differs from them, so
    // binding them again removes the entry.
    chosen.keys.Rebind("Jump", {"C", "Left Ctrl"});
    EXPECT_EQ(chosen.keys.rebound().count("Jump"), 0u) << "bound back to its defaults is not a choice";
    chosen.keys.ResetToDefaults();
    chosen.pad.ResetToDefaults();
    // The field of view is optional, and without a value it is not written. The blur, the UI scale
    // and the touch size below are set to their defaults instead, which has the same effect.
    chosen.fieldOfView.reset();
    chosen.radialBlur = true;
    chosen.uiScale = 1.0f;
    chosen.touchSize = 1.0f;
    chosen.press.aim = PressMode::Standard;
    // Sections with nothing chosen, here keys and pad, are left out altogether, and a section with
    // one choice left keeps only that. The expected numbers have exact binary forms, so they can
    // be compared without a tolerance.
    EXPECT_EQ(chosen.ToJson(), (nlohmann::json{{"effectsVolume", -12.5},
                                               {"musicVolume", -80.0},
                                               {"voicesVolume", -6.0},
                                               {"look", {{"mouse", 1.5}, {"stick", 0.25}, {"touch", 3.0}, {"inverted", true}}},
                                               {"view", {{"shake", 0.0}, {"slowMotion", 0.5}}},
                                               {"touch", {{"opacity", 0.5}}},
                                               {"press", {{"crouch", "hold"}}}}));
}

// A folder where the file belongs is neither read nor moved; the choices hold for the run and
// the failed write is reported, and the menu goes on.
TEST_F(SettingsFileTest, AFolderInThePlaceOfTheFileIsReportedAndTheGameGoesOn) {
    WriteSave(Unlocked({0}));
    fs::create_directories(settingsFile());
    Start("MainMenu", kChooseVolumes);
    Run(0.8);
    EXPECT_TRUE(fs::is_directory(settingsFile()));
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u) << "one line for the read, one for the write: " << testing::PrintToString(errors);
    // The line ends here, without the part about a kept file, since the folder stays where it is.
    EXPECT_EQ(errors[0], settingsFile().string() +
                             ": /: it is a folder, not a settings file; the game starts with the default settings");
    // Searching backwards from position 0 can only match at the very start, so this asks for a
    // line that begins with the path.
    EXPECT_EQ(errors[1].rfind(settingsFile().string() + ": ", 0), 0u) << errors[1];
    EXPECT_NE(errors[1].find("a folder"), std::string::npos) << errors[1];
    EXPECT_NEAR(MixerVolume("sfxVol"), -40.0f, 0.5f);
    EXPECT_TRUE(Shown("MainMenu/Home"));
}

// The program itself, started twice on one data folder: a damaged file costs one line, the run
// plays on and ends as usual.
TEST_F(SettingsFileTest, TheGameStartsWithADamagedFileAndSaysSoInOneLine) {
    WriteBytes(settingsFile(), "{\"musicVolume\": \"loud\"}");
    ProcessResult run = RunHousebreak("--headless --data-dir " + folder_.string() + " --scene MainMenu --seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t lines = 0;
    // The kept file's path begins with the path of the settings file, so the search finds both:
    // once where the fault is named and once inside the name ending in .damaged.
    for (size_t at = run.output.find(settingsFile().string()); at != std::string::npos;
         at = run.output.find(settingsFile().string(), at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << "the file named twice in the one line: where it failed and where it is kept\n"
                         << run.output;
    EXPECT_NE(run.output.find("/musicVolume: expected decibels from -80 to 20, got \"loud\""), std::string::npos)
        << run.output;
    EXPECT_EQ(ClosingLine(run.output)["scene"], "MainMenu");
    EXPECT_TRUE(fs::exists(keptFile()));

    ProcessResult again = RunHousebreak("--headless --data-dir " + folder_.string() + " --scene MainMenu --seconds 1");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // The first start moved the damaged file aside, so the second finds none to complain of, and
    // the path does not appear in its output.
    EXPECT_EQ(again.output.find(settingsFile().string()), std::string::npos) << "the second start is clean";
}

}  // namespace
}  // namespace hb::test
