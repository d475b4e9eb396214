// The music of the shipped game: the menu's theme, each house's two layers, and the mixer's
// music, effects and voices groups that the settings' volumes turn.
#include "engine/audio.h"
#include "engine/backend/audio/LoopbackAudioBackend.h"
#include "flow/ChaseMusic.h"
#include "flow/SoundManager.h"
#include "tests/audio/AudioTestRuntime.h"
#include "tests/flow/FlowScenario.h"

#include <ostream>

namespace hb::test {
namespace {

class GameMusicTest : public FlowScenario {
protected:
    AudioSource& Source(const std::string& path) { return *Object(path).GetComponent<AudioSource>(); }

    void ExpectMusic(const std::string& path, const std::string& clip) {
        SCOPED_TRACE(path);
        AudioSource& source = Source(path);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(source.loop);
        ASSERT_TRUE(source.clip);
        EXPECT_EQ(source.clip->name(), clip);
        ASSERT_TRUE(source.outputAudioMixerGroup);
        EXPECT_EQ(source.outputAudioMixerGroup->name(), "Music");
    }

    // Starts `scene` with its sound going to a loopback device, so that the test hears it.
    void StartHearing(const std::string& scene) {
        runtime_.reset();
        runtime_ = std::make_unique<Runtime>(Runtime::Options{});
        std::string error;
        std::unique_ptr<LoopbackAudioBackend> device = LoopbackAudioBackend::Open(error);
        ASSERT_TRUE(device) << error;
        loopback_ = device.get();
        AudioSystem::Get()->UseBackend(std::move(device));
        ASSERT_TRUE(runtime_->LoadSceneNow(scene));
    }
    // The level of what played over `seconds`, after a frame for changed gains to settle.
    double Hear(double seconds = 0.5) {
        runtime_->FixedRateFrame();
        loopback_->TakeCapture();
        Run(seconds);
        Levels levels = LevelsOf(loopback_->TakeCapture());
        return (levels.left + levels.right) / 2;
    }

    LoopbackAudioBackend* loopback_ = nullptr;
};

// A returning player on the menu, then into the first level the way a player goes there.
TEST_F(GameMusicTest, TheMenuPlaysItsThemeAndTheLevelChosenThereItsHousesQuietLoop) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", "0.2 click \"MainMenu/Home/Play\"\n"
                      "0.4 click \"MainMenu/LevelSelection/Level0\"\n");
    Run(0.1);
    ExpectMusic("Audio/Music", "MenuTheme");

    RunUntil(6.0);
    ASSERT_EQ(sceneName(), "House01Scene");
    ExpectMusic("Audio/Music/Calm", "House01Calm");
    ExpectMusic("Audio/Music/Chase", "House01Chase");
    EXPECT_GT(Source("Audio/Music/Calm").volume, 0.0f);
    EXPECT_EQ(Source("Audio/Music/Chase").volume, 0.0f) << "no guard chases at the start";
    EXPECT_EQ(Source("Audio/Music/Calm").time(), Source("Audio/Music/Chase").time()) << "the layers play in step";
}

struct HouseCase {
    const char* scene;
    const char* calm;
    const char* chase;
};

inline void PrintTo(const HouseCase& testCase, std::ostream* out) { *out << testCase.scene; }

class HouseMusicTest : public GameMusicTest, public ::testing::WithParamInterface<HouseCase> {};

TEST_P(HouseMusicTest, EachHouseHasItsOwnLoopAndChaseLayer) {
    Start(GetParam().scene);
    Run(0.5);
    ExpectMusic("Audio/Music/Calm", GetParam().calm);
    ExpectMusic("Audio/Music/Chase", GetParam().chase);
    ASSERT_NE(Object("Audio/Music").GetComponent<ChaseMusic>(), nullptr);
}

// Every sound of a house, the doors, sensors, guns and guards of its templates included, goes
// through one of the groups that the settings' volumes turn.
TEST_P(HouseMusicTest, EverySoundOfTheHouseFollowsAVolume) {
    Start(GetParam().scene);
    Run(0.1);
    std::vector<AudioSource*> sources = runtime_->scene().FindObjectsOfType<AudioSource>(true);
    ASSERT_FALSE(sources.empty());
    for (AudioSource* source : sources) {
        SCOPED_TRACE(source->gameObject().PathInScene());
        ASSERT_TRUE(source->outputAudioMixerGroup);
        EXPECT_NE(source->outputAudioMixerGroup->name(), "Master");
    }
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseMusicTest,
                         ::testing::Values(HouseCase{"House01Scene", "House01Calm", "House01Chase"},
                                           HouseCase{"House02Scene", "House02Calm", "House02Chase"},
                                           HouseCase{"House03Scene", "House03Calm", "House03Chase"}));

// "musicVol" silences the theme and "sfxVol" and "voicesVol" leave it alone; the guard's sight
// call goes through the voices group only.
TEST_F(GameMusicTest, TheMusicVolumeTurnsTheMusicAndTheOtherVolumesLeaveIt) {
    StartHearing("MainMenu");
    SoundManager& sound = *SoundManager::Instance();
    double playing = Hear();
    EXPECT_GT(playing, 0.005) << "the theme is heard";

    sound.SetSFXVolume(-80.0f);
    sound.SetVoicesVolume(-80.0f);
    EXPECT_GT(Hear(), playing * 0.3);
    sound.SetMusicVolume(-80.0f);
    EXPECT_LT(Hear(), 1e-4);

    sound.SetSFXVolume(0.0f);
    sound.PlaySightSound();
    EXPECT_LT(Hear(0.3), 1e-4) << "the sight call is a voice";
    sound.SetVoicesVolume(0.0f);
    sound.PlaySightSound();
    EXPECT_GT(Hear(0.3), 0.005);
}

}  // namespace
}  // namespace hb::test
