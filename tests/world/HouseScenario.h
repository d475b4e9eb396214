#pragma once

#include "controller/Inventory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/controller/PlayerScenario.h"

#include <algorithm>
#include <memory>
#include <string>

namespace hb::test {

// The small house (tests/fixtures/world/House.json) on the shipped assets and templates, played
// headless with a scripted input text. Everything logged while it runs is kept.
class HouseScenario {
public:
    // `scene` is a fixture under tests/fixtures, or a scene of the build list by name.
    explicit HouseScenario(const std::string& script = "", const std::string& scene = "world/House.json") {
        std::string file = scene.ends_with(".json") ? Fixture(scene).string() : scene;
        game_ = std::make_unique<PlayerScenario>(script, Platform::Desktop, AssetDatabase::DefaultRoot(), file);
        if (game_->loaded()) game_->Frames(1);  // the player sets itself up in its first frame
    }

    bool loaded() const { return game_->loaded(); }
    PlayerScenario& game() { return *game_; }
    StatesMananger& player() { return game_->player(); }
    Inventory& inventory() { return *player().inventory; }
    CapturingLogSink& log() { return log_; }

    GameObject& Object(const std::string& path) {
        GameObject* found = FindPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // Puts the player somewhere at once, standing still; the trigger volumes notice at the next
    // physics step.
    void Teleport(const Vec3& position) {
        player().transform().SetPosition(position);
        if (Rigidbody* body = player().GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
    }
    void RunUntil(double seconds) { game_->RunUntil(seconds); }
    void Frames(int count) { game_->Frames(count); }

    int ItemsWithId(const std::string& id) {
        return static_cast<int>(std::count_if(inventory().currentItemsList.begin(), inventory().currentItemsList.end(),
                                              [&](const std::shared_ptr<Item>& item) { return item && item->itemID == id; }));
    }
    int PlaysOf(const std::string& clip) {
        const auto& plays = game_->runtime().GetSystem<AudioSystem>().plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const AudioPlayRecord& play) {
            return play.clip == clip;
        }));
    }

private:
    GameObject* FindPath(const std::string& path) {
        for (const auto& object : game_->runtime().scene().Objects())
            if (object->PathInScene() == path) return object.get();
        return nullptr;
    }

    CapturingLogSink log_;  // first, so that it hears the scene load
    std::unique_ptr<PlayerScenario> game_;
};

}  // namespace hb::test
