#pragma once

#include "engine/core/ClassState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Scene.h"
#include "engine/time/Application.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/BuildList.h"
#include "engine/time/Clock.h"
#include "engine/time/EngineSystem.h"
#include "engine/time/Time.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// The running game: the live scene, time, the engine's systems, assets and scene loading, and
// everything else the game changes while it runs: the random stream, the layer table, the
// class-wide events and the scene singletons. One runtime is current on a thread at a time
// (the newest, and the one running a frame or a load); Time, Random, Layers and the rest read it.
//
// A frame, in order (the engine's systems in the order of SystemKind, whichever was created
// first):
//  1. time advances (capped real time x time scale);
//  2. input: the frame's input is fixed;
//  3. components not yet started get Start; then, for each whole physics step that fits in the
//     accumulated time: every FixedUpdate, then the physics step (world step, trigger callbacks);
//  4. every Update, then navigation moves its agents;
//  5. due timed sequences and scheduled calls;
//  6. animation (animators, root motion and IK hooks);
//  7. every LateUpdate;
//  8. the user interface handles the frame's pointer events;
//  9. render;
// 10. audio;
// 11. objects destroyed during the frame go; a requested scene load replaces the scene.
// With `traceFrames` set, the first frames log the moments they ran, for checking this order.
class Runtime {
public:
    struct Options {
        std::filesystem::path assetsRoot = AssetDatabase::DefaultRoot();
        uint64_t seed = 0;
        Platform platform = Platform::Desktop;
        bool headless = true;
        // Scripted input for headless runs, handed to the input layer.
        std::optional<InputScript> inputScript;
        // Frames whose order of moments is logged ("Frame 3: input, starts, fixed-update, ...").
        int traceFrames = 0;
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
    RandomStream& random() { return random_; }
    LayerTable& layers() { return layers_; }
    ClassState& classState() { return classState_; }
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

    // How web pages open: the window back end hands the system browser over; headless runs only
    // log the address.
    using UrlOpener = std::function<void(const std::string&)>;
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    const UrlOpener& urlOpener() const { return urlOpener_; }

    template <class T>
    T& GetSystem() {
        std::unique_ptr<EngineSystem>& slot = systems_[static_cast<size_t>(T::kKind)];
        if (!slot) slot = std::make_unique<T>();
        assert(dynamic_cast<T*>(slot.get()) && "two system classes claim one kind");
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindSystem() {
        return static_cast<T*>(systems_[static_cast<size_t>(T::kKind)].get());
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
    EngineSystem* SystemOf(SystemKind kind) { return systems_[static_cast<size_t>(kind)].get(); }
    void RunSystem(SystemKind kind, void (EngineSystem::*hook)(float), float seconds);
    void Trace(std::string_view moment);

    Options options_;
    AssetDatabase assets_;
    BuildList buildList_;
    Clock clock_;
    RandomStream random_;
    LayerTable layers_;
    // Before the scene, which leaves its events and singletons as it goes.
    ClassState classState_;
    Scene scene_;
    double fixedAccumulator_ = 0.0;
    std::optional<PendingLoad> pendingLoad_;
    std::array<std::unique_ptr<EngineSystem>, kSystemKindCount> systems_;
    std::string trace_;
    bool quitRequested_ = false;
    UrlOpener urlOpener_;
    Runtime* previous_ = nullptr;
};

}  // namespace hb
