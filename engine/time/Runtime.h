#pragma once

#include "engine/data/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/time/Application.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/BuildList.h"
#include "engine/time/Clock.h"
#include "engine/time/EngineSystem.h"
#include "engine/time/Time.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hb {

// The running game: the live scene, time, the engine's systems, assets and scene loading.
// One runtime is current on a thread at a time; Time, Application and SceneManager read it.
//
// A frame, in order:
//  1. time advances (capped real time x time scale);
//  2. components not yet started get Start; then, for each whole physics step that fits in the
//     accumulated time: every FixedUpdate, then each system's PhysicsStep (physics world step,
//     trigger callbacks);
//  3. every Update, then each system's FrameUpdate;
//  4. due timed sequences and scheduled calls;
//  5. each system's Animate (animators, root motion and IK hooks);
//  6. every LateUpdate, then each system's LateFrame;
//  7. each system's Render;
//  8. objects destroyed during the frame go; a requested scene load replaces the scene.
class Runtime {
public:
    struct Options {
        std::filesystem::path assetsRoot = AssetDatabase::DefaultRoot();
        uint64_t seed = 0;
        Platform platform = Platform::Desktop;
        bool headless = true;
        // Scripted input for headless runs, handed to the input layer.
        std::optional<InputScript> inputScript;
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();
    // The current runtime's clock; outside a running game (tools, plain unit tests) an idle one
    // that stands at its defaults.
    static Clock& CurrentClock();

    Scene& scene() { return scene_; }
    AssetDatabase& assets() { return assets_; }
    const BuildList& buildList() const { return buildList_; }
    Clock& clock() { return clock_; }
    const Options& options() const { return options_; }

    // Runs one frame of `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    // Runs one frame of exactly 1 / target frame rate, as the headless game does.
    void FixedRateFrame();
    // Runs fixed-rate frames until `seconds` of unscaled time have passed.
    int RunFor(double seconds);

    // Loads at once (between frames: start-up and tests). False, with an error line, on failure.
    bool LoadSceneNow(const std::string& nameOrFile);
    // Requests a load at the end of the current frame.
    void RequestLoad(const std::string& nameOrFile);
    void RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& nameOrFile);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    template <class T>
    T& GetSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>());
        systemIndex_[std::type_index(typeid(T))] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

private:
    struct PendingLoad {
        std::string request;  // scene name or file
        std::filesystem::path file;
        std::string displayName;
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  // null for a load that happens in one go
        int stage = 0;
        std::string text;
        nlohmann::json document;
    };

    std::optional<PendingLoad> Resolve(const std::string& nameOrFile);
    std::optional<PendingLoad> Resolve(int buildIndex);
    void AdvancePendingLoad();
    bool FinishLoad(PendingLoad& load);
    void FailLoad(PendingLoad& load, const std::string& error);
    void ForEachSystem(void (EngineSystem::*hook)(float), float seconds);

    Options options_;
    AssetDatabase assets_;
    BuildList buildList_;
    Clock clock_;
    Scene scene_;
    double fixedAccumulator_ = 0.0;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace hb
