/*
 * Runs the steps of a tutorial one after another. Awake schedules Init, which starts the step of
 * order 0; Update then checks the current step until that step calls back into CompleteTutorial,
 * whose sequence waits and starts the next order or finishes the tutorial. currentTutorial drives
 * this: while it is empty, Update and CompleteTutorial do nothing. Phase changes go through
 * ChangePhase, which keeps the transition log in line with phase_.
 */
#include "tutorial/TutorialManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"
#include "tutorial/Tutorial.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace hb {

HB_REGISTER(TutorialManager);

namespace {
constexpr float kStartDelay = 1.0f;
constexpr float kHandOverDelay = 2.0f;
constexpr float kFinishDelay = 5.0f;
constexpr float kBasePhysicsStep = 0.02f;
}  // namespace

void TutorialManager::Describe(TypeBuilder<TutorialManager>& type) {
    type.Field("expText", &TutorialManager::expText)
        .Field("disableBtns", &TutorialManager::disableBtns)
        .Operation("CompleteTutorial", &TutorialManager::CompleteTutorial)
        .Operation("CompleteAllTutorials", &TutorialManager::CompleteAllTutorials)
        .Operation("ChangeTime", &TutorialManager::ChangeTime);
}

void TutorialManager::Validate(WiringCheck& check) const {
    if (!expText) check.Missing("expText");
    for (size_t i = 0; i < disableBtns.size(); ++i)
        if (!disableBtns[i]) check.Missing(fmt::format("disableBtns[{}]", i));
}

TutorialManager* TutorialManager::Instance() {
    TutorialManager* found = SearchedInstance<TutorialManager>::Get();
    if (!found) Log::Error("No Tutorial Manager Instance In The Scene");
    return found;
}

void TutorialManager::Awake() {
    // Steps add themselves to this list in their Start, so it must be cleared before that; the
    // delay gives them time to join before Init looks for order 0.
    tutorials.clear();
    Invoke("Init", kStartDelay, [this] { Init(); });
}

// The main menu marks the save as started the first time it shows, before any level can run, so
// the mark as it stands now would skip every tutorial. What counts is the mark as this run first
// read it. With no data handler there is no save that says the game was started.
bool TutorialManager::StartedInAnEarlierRun() {
    const DataHandler* handler = DataHandler::Instance();
    return handler && handler->gameInitWhenFirstRead;
}

std::string_view TutorialManager::PhaseName(TutorialPhase phase) {
    switch (phase) {
        case TutorialPhase::waiting: return "waiting";
        case TutorialPhase::skipped: return "skipped";
        case TutorialPhase::stepRunning: return "step running";
        case TutorialPhase::handOver: return "hand-over";
        case TutorialPhase::finishing: return "finishing";
        case TutorialPhase::finished: return "finished";
        case TutorialPhase::stalled: return "stalled";
    }
    return "?";
}

void TutorialManager::ChangePhase(TutorialPhase next, std::string_view reason) {
    // Recorded before the assignment, while phase_ still holds the phase being left.
    transitions_.Record(std::string(PhaseName(phase_)), std::string(PhaseName(next)), std::string(reason));
    phase_ = next;
}

void TutorialManager::Init() {
    // Leaving here keeps currentTutorial empty, so Update has nothing to check, and the controls
    // in disableBtns stay as they are.
    if (StartedInAnEarlierRun()) {
        isCompleted = true;
        ChangePhase(TutorialPhase::skipped, "started in an earlier run");
        return;
    }
    for (const Ref<GameObject>& control : disableBtns)
        if (control) control->SetActive(false);
    ReportBrokenSeries();
    StartStep(0);
    if (currentTutorial) {
        Log::Info(currentTutorial->gameObject().name);
        if (expText) expText->text = currentTutorial->explanation;
    }
    Current = 1;
}

void TutorialManager::StartStep(int order) {
    currentTutorial = GetTutorialByOrder(order);
    if (currentTutorial) ChangePhase(TutorialPhase::stepRunning, currentTutorial->gameObject().name);
    else ChangePhase(TutorialPhase::stalled, fmt::format("no step of order {}", order));
}

// A series must hold the orders 0 to n-1 once each; anything else stalls at the first order that
// is missing, which a level designer should hear of before playing through to it.
void TutorialManager::ReportBrokenSeries() const {
    std::vector<int> orders;
    for (const Ref<Tutorial>& step : tutorials)
        if (step) orders.push_back(step->order);
    // Sorts a copy, so that the error line can still give the orders as registered.
    std::vector<int> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    bool wellFormed = true;
    // In a good series the sorted value equals its index: 0, 1, 2 passes, while 0, 1, 1 fails at
    // index 2 and 0, 2 fails at index 1. An empty list passes too, hence its own test below.
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) wellFormed = false;
    if (orders.empty()) {
        Log::Error(fmt::format("Tutorial in scene \"{}\": no step registered; the tutorial never completes", scene().name()));
        return;
    }
    if (wellFormed) return;
    Log::Error(fmt::format("Tutorial in scene \"{}\": the step orders {} (as registered) are not 0 to {} once each; "
                           "the tutorial stops at the first missing order and never completes",
                           scene().name(), orders, static_cast<int>(orders.size()) - 1));
}

// More than a lookup: the step found is also initialised, so a second call for the same order
// would show its objects again and, for a ButtonTutorial, add a second set of listeners. Returns
// null when no step has the order.
Tutorial* TutorialManager::GetTutorialByOrder(int order) {
    auto found = std::find_if(tutorials.begin(), tutorials.end(),
                              [order](const Ref<Tutorial>& step) { return step && step->order == order; });
    if (found == tutorials.end()) return nullptr;
    Tutorial* step = found->get();
    step->InitTutorial();
    Log::Info(step->gameObject().name);
    return step;
}

void TutorialManager::Update() {
    if (!currentTutorial) return;
    currentTutorial->CheckIfHappening();
    // The step may have been destroyed by what its test set off.
    if (currentTutorial && expText) expText->text = currentTutorial->explanation;
}

void TutorialManager::CompleteTutorial() {
    if (!currentTutorial) return;
    // The step stays current during the hand-over wait, so Update goes on checking it; this flag
    // is what stops it from reporting again.
    currentTutorial->completed = true;
    ChangePhase(TutorialPhase::handOver, currentTutorial->gameObject().name + " done");
    currentTutorial->OnTutorialEnd.Invoke();
    StartSequence(SetNextTutorial(currentTutorial->order + 1));
}

Sequence TutorialManager::SetNextTutorial(int currentOrder) {
    co_await wait(kHandOverDelay);
    // Orders count from 0, so an order equal to the number of steps means the last one is done:
    // with 3 steps, finishing order 2 passes 3 here.
    if (currentOrder >= static_cast<int>(tutorials.size())) {
        CompleteAllTutorials();
        co_return;
    }
    StartStep(currentOrder);
    // Raised after StartStep, so the handlers find currentTutorial set and the step's buttons and
    // marker already shown.
    if (currentTutorial) currentTutorial->OnTutorialStart.Invoke();
}

void TutorialManager::CompleteAllTutorials() {
    if (isCompleted) return;
    // Set before the finish delay, so the tutorial counts as completed during it and a repeated
    // call starts no second sequence.
    isCompleted = true;
    ChangePhase(TutorialPhase::finishing, "all steps done");
    StartSequence(CompleteT());
}

Sequence TutorialManager::CompleteT() {
    co_await wait(kFinishDelay);
    if (expText) expText->text.clear();
    ChangePhase(TutorialPhase::finished, "text cleared");
    // currentTutorial can still hold the last step, whose explanation Update would write back into
    // the cleared text; hiding the manager's object stops that.
    gameObject().SetActive(false);
}

void TutorialManager::ChangeTime(float time) {
    Time::SetTimeScale(time);
    // The physics step shrinks and grows with the time scale, so the number of steps per real
    // second stays the same: at 0.5 the step is 0.01 s of game time, which is still 50 a second.
    Time::SetFixedDeltaTime(time * kBasePhysicsStep);
}

}  // namespace hb
