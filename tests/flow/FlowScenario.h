#pragma once

#include "engine/ads/Ads.h"
#include "engine/ads/LoggingAdsBackend.h"
#include "engine/files/Files.h"
#include "engine/input/InputScript.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"
#include "flow/GameData.h"
#include "flow/SaveLoadManager.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace hb::test {

// The shipped game run headless in this process, on a data folder of its own, driven by an
// input script of taps, clicks and keys as a player would drive it.
class FlowScenario : public testing::Test {
protected:
    void SetUp() override {
        folder_ = UseFreshDataFolder("hb-flow");
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        runtime_.reset();
        ReleaseDataFolder(folder_);
    }

    // Starts the game in `scene` (a build-list name or a file); script times count from there.
    void Start(const std::string& scene, const std::string& script = "", Platform platform = Platform::Desktop) {
        runtime_.reset();
        Runtime::Options options;
        options.platform = platform;
        std::string error;
        options.inputScript = InputScript::Parse(script, "script", error);
        ASSERT_TRUE(options.inputScript) << error;
        runtime_ = std::make_unique<Runtime>(std::move(options));
        ASSERT_TRUE(runtime_->LoadSceneNow(scene));
    }

    // The small level fixture: the first house with invisible buttons in its bottom-left corner
    // that raise an alarm ("LevelUI/Debug/Alarm"), complete ("…/Complete") or fail ("…/Fail").
    static std::string LevelFixture() { return Fixture("flow/scenes/House01Scene.json").string(); }

    void Run(double seconds) { runtime_->RunFor(seconds); }
    void RunUntil(double unscaledSeconds) { runtime_->RunFor(unscaledSeconds - runtime_->clock().unscaledTime); }

    Runtime& runtime() { return *runtime_; }
    Scene& scene() { return runtime_->scene(); }
    const std::string& sceneName() { return runtime_->scene().name(); }

    GameObject& Object(const std::string& path) {
        GameObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }

    int AdRequests(const std::string& kind) {
        auto* ads = dynamic_cast<LoggingAdsBackend*>(&AdsSystem::Find()->backend());
        auto found = ads->counts().find(kind);
        return found == ads->counts().end() ? 0 : found->second;
    }

    static void WriteSave(const GameData& data) { ASSERT_TRUE(SaveLoadManager::SaveDate(data)); }
    // A returning player's save (the main menu welcomes no more) with these levels unlocked.
    static GameData Unlocked(std::initializer_list<int> levels) {
        GameData data;
        data.gameInit = true;
        for (int level : levels) data.levels[static_cast<size_t>(level)]->unlocked = true;
        return data;
    }
    // What the file holds now, read without a data handler.
    static std::shared_ptr<GameData> SavedData() { return SaveLoadManager::LoadData(); }

    std::filesystem::path saveFile() const { return folder_ / "StealthGameData.sav"; }

    std::filesystem::path folder_;
    CapturingLogSink log_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace hb::test
