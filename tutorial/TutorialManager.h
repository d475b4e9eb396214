#pragma once

#include "engine/core/TransitionLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "quests/ITutorialProgress.h"

#include <string>
#include <string_view>
#include <vector>

namespace hb {

class GameObject;
class Text;
class Tutorial;
template <class T>
class TypeBuilder;

// Where a tutorial stands, for the headless summary and for tests; the fields above it are what
// the game reads.
enum class TutorialPhase { waiting, skipped, stepRunning, handOver, finishing, finished, stalled };

// Runs a level's tutorial: 1 s after it is created it starts the step of order 0, shows each
// step's explanation in expText, and 2 s after a step reports completion starts the step of the
// next order. After the last step the tutorial is completed; 5 s later the text clears and the
// manager hides itself. A save that says the game had been started before this run counts the
// tutorial as completed at once.
//
// The orders must run 0, 1, 2... without gaps or repeats: a missing order stalls the tutorial
// for good (logged when it begins), and with a repeat the first registered step is always taken.
class TutorialManager : public Component, public ITutorialProgress {
    HB_TYPE(TutorialManager, Component)

public:
    static void Describe(TypeBuilder<TutorialManager>& type);

    // Searched in the scene on every call; logs an error line when there is none.
    static TutorialManager* Instance();

    std::vector<Ref<Tutorial>> tutorials;
    Ref<Text> expText;
    std::vector<Ref<GameObject>> disableBtns;
    int Current = 0;
    bool isCompleted = false;
    Ref<Tutorial> currentTutorial;

    void Init();
    void CompleteTutorial();
    Sequence SetNextTutorial(int currentOrder);
    void CompleteAllTutorials();
    Sequence CompleteT();
    Tutorial* GetTutorialByOrder(int order);
    void ChangeTime(float time);

    bool IsTutorialCompleted() const override { return isCompleted; }

    TutorialPhase phase() const { return phase_; }
    static std::string_view PhaseName(TutorialPhase phase);
    // "waiting → step running (Welcome)" and the like, oldest first, the last few only.
    std::vector<std::string> transitions() const { return transitions_.Described(); }

    void Awake() override;
    void Update() override;
    void Validate(WiringCheck& check) const override;

private:
    static bool StartedInAnEarlierRun();
    void ReportBrokenSeries() const;
    // Starts the step of `order`, or stalls when the series has none.
    void StartStep(int order);
    void ChangePhase(TutorialPhase next, std::string_view reason);

    TutorialPhase phase_ = TutorialPhase::waiting;
    TransitionLog transitions_;
};

}  // namespace hb
