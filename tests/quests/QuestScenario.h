#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/files/Files.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"
#include "flow/LevelManager.h"
#include "quests/ITutorialProgress.h"
#include "quests/Quest.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace hb {

// The level's tutorial, done when the test says so.
class TutorialProgressDouble : public Component, public ITutorialProgress {
    HB_TYPE(TutorialProgressDouble, Component)

public:
    static void Describe(TypeBuilder<TutorialProgressDouble>&) {}
    bool IsTutorialCompleted() const override { return completed; }
    bool completed = false;
};

namespace test {

// The quest fixture level (tests/fixtures/quests/Level.json) played headless on a data folder of
// its own, with one of its registry's quests selected as the menu would select a level.
class QuestScenario : public testing::Test {
protected:
    // The registry's order in the fixture.
    enum Level { Chain, Single, Timed, Survive, Tutorial, Empty, Dive, Named };

    void SetUp() override {
        folder_ = UseFreshDataFolder("hb-quests");
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        runtime_.reset();
        ReleaseDataFolder(folder_);
    }

    // Loads the level with `level` selected; nothing has run yet.
    void Load(int level) {
        runtime_.reset();  // one world at a time: the old one goes before the new one is made
        runtime_ = std::make_unique<Runtime>(Runtime::Options{});
        ASSERT_TRUE(runtime_->LoadSceneNow(Fixture("quests/Level.json").string()));
        DataHandler::Instance()->selectedLevelIndex = level;
    }
    // Loads it and plays the first frame, in which the quest starts.
    void Play(int level) {
        Load(level);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_->FixedRateFrame();
    }
    void Run(double seconds) { runtime_->RunFor(seconds); }

    GameObject& Object(const std::string& path) {
        GameObject* object = runtime_->scene().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no component on " + path);
        return *component;
    }
    Quest& QuestOf(const std::string& name) { return Get<Quest>("Quests/" + name); }
    LevelManager& level() { return *LevelManager::Instance(); }
    LevelManager::Outcome outcome() { return level().outcome(); }
    std::string Hint() { return Get<Text>("UI/Hint").text; }
    std::string FailedText() { return Get<Text>("HUD/FailedTxt").text; }

    std::filesystem::path folder_;
    CapturingLogSink log_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace test
}  // namespace hb
