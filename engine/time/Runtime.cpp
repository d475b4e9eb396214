/*
 * Drives a game one frame at a time and swaps its scenes. Frame advances the clock, then takes the
 * scene and the engine systems through a fixed order of moments, ending with destroyed objects and
 * the pending load. Requested loads are resolved to a file and parked in pendingLoad_, which
 * AdvancePendingLoad moves through its stages until FinishLoad replaces the scene; LoadSceneNow
 * bypasses that queue. The current runtime is a per-thread pointer, which frames and direct loads
 * set for their duration.
 */
#include "engine/time/Runtime.h"

#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/WiringCheck.h"

#include <algorithm>
#include <cassert>

namespace hb {

namespace {
thread_local Runtime* current = nullptr;

// Makes a runtime current while it runs a frame or a load, so that runtimes side by side each
// see their own state whichever was made last.
class CurrentScope {
public:
    explicit CurrentScope(Runtime* runtime) : previous_(current) { current = runtime; }
    ~CurrentScope() { current = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Runtime* previous_;
};

// A forward slash anywhere marks a file, and so does a ".json" ending with something before it:
// "Intro.json" is a file, while "Intro" and a bare ".json" are scene names.
bool LooksLikeFile(const std::string& request) {
    return request.find('/') != std::string::npos ||
           (request.size() > 5 && request.compare(request.size() - 5, 5, ".json") == 0);
}
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

// Becomes current for the thread and remembers the runtime it displaced, which the destructor puts
// back. Runtimes on one thread therefore have to be destroyed in the reverse order of their
// creation.
Runtime::Runtime(Options options)
    : options_(std::move(options)),
      assets_(options_.assetsRoot),
      random_(options_.seed),
      scene_(Scene::Mode::Live),
      previous_(current) {
    current = this;
    std::string error;
    if (auto list = BuildList::Load(options_.assetsRoot, error)) {
        buildList_ = std::move(*list);
        layers_.AddNames(buildList_.layers());
        layers_.SetIgnoredCollisions(buildList_.ignoredCollisions());
    } else {
        // The runtime stays usable without a build list: scenes can still be loaded by file, but
        // not by name or index.
        Log::Error(error);
    }
}

Runtime::~Runtime() {
    {
        // Another runtime may be current by now, and the callbacks run during teardown must see
        // this one.
        CurrentScope scope(this);
        // Components leave the engine's systems in their callbacks, so the scene goes first.
        scene_.DestroyAll();
        for (std::unique_ptr<EngineSystem>& system : systems_) system.reset();
    }
    current = previous_;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime is running");
    return *current;
}

Runtime* Runtime::TryCurrent() { return current; }

// Outside any runtime this returns one idle clock for the whole process, so values set on it
// persist but don't reach a runtime's own clock.
Clock& Runtime::CurrentClock() {
    static Clock idle;
    return current ? current->clock_ : idle;
}

void Runtime::Trace(std::string_view moment) {
    // Frame raises frameCount before the first moment, so a traceFrames of 2 records frames 1 and
    // 2, and 0 records none.
    if (clock_.frameCount > options_.traceFrames) return;
    trace_ += trace_.empty() ? "" : ", ";
    trace_ += moment;
}

void Runtime::RunSystem(SystemKind kind, void (EngineSystem::*hook)(float), float seconds) {
    EngineSystem* system = SystemOf(kind);
    // A system that was not created is skipped and leaves no entry in the trace.
    if (!system) return;
    Trace(NameOf(kind));
    (system->*hook)(seconds);
}

void Runtime::Frame(double realDeltaSeconds) {
    CurrentScope scope(this);
    clock_.frameStartUnscaledTime = clock_.unscaledTime;
    clock_.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    clock_.unscaledTime += realDeltaSeconds;
    // The cap limits scaled time only. With the default limit of 1/3 and a time scale of 1, a
    // one-second hitch moves time by about 0.333 and unscaledTime by the full second.
    float capped = std::min(static_cast<float>(realDeltaSeconds), clock_.maximumDeltaTime);
    clock_.deltaTime = capped * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
    scene_.scheduler().BeginFrame(clock_.time);

    if (EngineSystem* input = SystemOf(SystemKind::Input)) {
        Trace(NameOf(SystemKind::Input));
        input->ReadInput();
    }
    Trace("starts");
    scene_.RunPendingStarts();
    // Time left over from a frame carries into the next. At 60 frames a second with 0.02 steps,
    // the first frame holds 0.0167 and runs no step, and the next five run one each, which uses up
    // the 0.1 seconds of six frames.
    fixedAccumulator_ += clock_.deltaTime;
    // A small tolerance so that a frame holding exactly N steps runs N, despite rounding.
    while (clock_.fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-7 >= clock_.fixedDeltaTime) {
        // Copied because callbacks in the step may change fixedDeltaTime; the amount added to
        // fixedTime must equal the amount taken from the accumulator.
        float step = clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        clock_.fixedTime += step;
        Trace("fixed-update");
        scene_.FixedUpdateAll();
        RunSystem(SystemKind::Physics, &EngineSystem::PhysicsStep, step);
        clock_.inFixedStep = false;
        fixedAccumulator_ -= step;
    }

    Trace("update");
    scene_.UpdateAll();
    RunSystem(SystemKind::Navigation, &EngineSystem::FrameUpdate, clock_.deltaTime);
    Trace("sequences");
    scene_.scheduler().RunDue();
    RunSystem(SystemKind::Animation, &EngineSystem::Animate, clock_.deltaTime);
    Trace("late-update");
    scene_.LateUpdateAll();
    RunSystem(SystemKind::UI, &EngineSystem::UpdateInterface, clock_.deltaTime);
    if (EngineSystem* render = SystemOf(SystemKind::Render)) {
        Trace(NameOf(SystemKind::Render));
        render->Render();
    }
    RunSystem(SystemKind::Audio, &EngineSystem::MixAudio, clock_.deltaTime);

    Trace("end");
    scene_.FlushDestroyed(clock_.time);
    // Comes last so that a scene swap can't pull objects away from the moments above.
    AdvancePendingLoad();
    if (!trace_.empty()) Log::Info("Frame {}: {}", clock_.frameCount, trace_);
    trace_.clear();
}

void Runtime::FixedRateFrame() {
    int rate = clock_.targetFrameRate > 0 ? clock_.targetFrameRate : 60;
    Frame(1.0 / rate);
}

int Runtime::RunFor(double seconds) {
    int frames = 0;
    // The slack absorbs rounding in the summed frame times, which could otherwise add a frame.
    // Lengths between frames round up: 0.04 seconds at 60 frames a second runs 3 frames.
    double end = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < end && !quitRequested_) {
        FixedRateFrame();
        ++frames;
    }
    return frames;
}

std::optional<Runtime::PendingLoad> Runtime::Resolve(const std::string& nameOrFile) {
    PendingLoad load;
    load.request = nameOrFile;
    // A file need not be in the build list. "levels/Intro.json" is shown as "Intro", and its build
    // index is -1 when no listed scene has that name.
    if (LooksLikeFile(nameOrFile)) {
        load.file = nameOrFile;
        load.displayName = std::filesystem::path(nameOrFile).stem().string();
        load.buildIndex = buildList_.IndexOf(load.displayName);
        return load;
    }
    load.buildIndex = buildList_.IndexOf(nameOrFile);
    if (load.buildIndex < 0) {
        Log::Error("Scene \"{}\" is not in the build list", nameOrFile);
        return std::nullopt;
    }
    load.file = buildList_.FileOf(nameOrFile);
    load.displayName = nameOrFile;
    return load;
}

std::optional<Runtime::PendingLoad> Runtime::Resolve(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList_.scenes().size()) {
        Log::Error("Scene build index {} is out of range (the build list has {} scenes)", buildIndex,
                   buildList_.scenes().size());
        return std::nullopt;
    }
    return Resolve(buildList_.scenes()[static_cast<size_t>(buildIndex)]);
}

void Runtime::FailLoad(PendingLoad& load, const std::string& error) {
    Log::Error(error);
    if (load.operation) {
        load.operation->failed_ = true;
        // A failed load also counts as done, so code that waits for isDone doesn't wait forever.
        load.operation->done_ = true;
    }
}

bool Runtime::FinishLoad(PendingLoad& load) {
    // The new scene is built before the old one is touched, so a failed build leaves the running
    // scene in place.
    SceneLoader::Result built = SceneLoader::Build(load.document, load.file.string(), assets_);
    if (!built.scene) {
        FailLoad(load, built.error);
        return false;
    }
    scene_.UnloadForSceneChange();
    scene_.SetIdentity(load.displayName, load.buildIndex, std::move(built.settings));
    std::vector<GameObject*> roots = scene_.Attach(*built.scene, nullptr);
    // Wiring is checked and systems are told of the scene while its objects are attached but still
    // asleep, before their own code runs in Wake.
    WiringCheck wiring(load.file.string());
    for (const GameObject* root : roots) wiring.CheckHierarchy(*root);
    wiring.LogProblems();
    for (std::unique_ptr<EngineSystem>& system : systems_)
        if (system) system->OnSceneLoaded(scene_);
    scene_.Wake(roots);
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
    return true;
}

bool Runtime::LoadSceneNow(const std::string& nameOrFile) {
    CurrentScope scope(this);
    std::optional<PendingLoad> load = Resolve(nameOrFile);
    if (!load) return false;
    std::string error;
    std::optional<nlohmann::json> document = JsonFile::Read(load->file, load->file.string(), error);
    if (!document) {
        FailLoad(*load, error);
        return false;
    }
    load->document = std::move(*document);
    return FinishLoad(*load);
}

void Runtime::RequestLoad(const std::string& nameOrFile) {
    if (pendingLoad_ && pendingLoad_->operation) FailLoad(*pendingLoad_, "Scene load superseded by another");
    // The earlier request is dropped even when the new one can't be resolved, which leaves nothing
    // pending.
    pendingLoad_ = Resolve(nameOrFile);
}

void Runtime::RequestLoad(int buildIndex) {
    if (pendingLoad_ && pendingLoad_->operation) FailLoad(*pendingLoad_, "Scene load superseded by another");
    pendingLoad_ = Resolve(buildIndex);
}

std::shared_ptr<AsyncOperation> Runtime::LoadAsync(const std::string& nameOrFile) {
    auto operation = std::make_shared<AsyncOperation>();
    RequestLoad(nameOrFile);
    if (!pendingLoad_) {
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    // Attached only now because RequestLoad replaces pendingLoad_ with a fresh load that has no
    // operation.
    pendingLoad_->operation = operation;
    return operation;
}

std::shared_ptr<AsyncOperation> Runtime::LoadAsync(int buildIndex) {
    std::optional<PendingLoad> load = Resolve(buildIndex);
    // An index out of range fails here, before RequestLoad, so a load already pending carries on.
    if (!load) {
        auto operation = std::make_shared<AsyncOperation>();
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    return LoadAsync(load->request);
}

// An immediate load happens whole at the end of the frame that asked for it; an asynchronous
// one reads, parses and builds over three frames, waits a whole frame ready to go, then replaces
// the scene at the end of the fifth, so that its progress can be watched rising. The ready frame
// reads just past 0.9, as loaders that hold a finished scene back for its activation do, and a
// loading screen can show it for a frame.
namespace {
constexpr float kAsyncProgress[] = {0.0f, 0.3f, 0.6f, 0.95f, 0.95f};
}  // namespace

// Each pass through the loop handles one stage. An asynchronous load makes one pass per call,
// while an immediate one loops until it finishes or fails within a single call.
void Runtime::AdvancePendingLoad() {
    if (!pendingLoad_) return;
    PendingLoad& load = *pendingLoad_;
    std::string error;
    bool asynchronous = static_cast<bool>(load.operation);
    bool finished = false;
    bool failed = false;
    do {
        switch (load.stage) {
            case 0:
                if (auto text = JsonFile::ReadText(load.file, load.file.string(), error)) load.text = std::move(*text);
                else failed = true;
                break;
            case 1:
                if (auto document = JsonFile::Parse(load.text, load.file.string(), error)) {
                    load.document = std::move(*document);
                    load.text.clear();
                } else {
                    failed = true;
                }
                break;
            case 2:
            case 3:
                break;  // building waits for the next frames so that the swap is its own step
            default:
                finished = true;
                break;
        }
        if (failed) {
            FailLoad(load, error);
            pendingLoad_.reset();
            return;
        }
        if (finished) break;
        ++load.stage;
        if (asynchronous) load.operation->progress_ = kAsyncProgress[std::min(load.stage, 4)];
    } while (!asynchronous);
    if (!finished) return;
    // Emptied before FinishLoad because waking components may request another load. That request
    // then finds a free slot, and neither fails this operation nor gets wiped by the reset.
    PendingLoad done = std::move(*pendingLoad_);
    pendingLoad_.reset();
    FinishLoad(done);
}

}  // namespace hb
