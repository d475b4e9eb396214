#pragma once

#include "engine/core/TransitionLog.h"
#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "quests/QuestInformation.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace hb {

class GameObject;
class QuestObjective;
template <class T>
class TypeBuilder;

// One level's quest, on its own scene object, with its objectives on child objects. Once the
// registry starts it, it checks the current objective every frame, moves on as each completes,
// completes the level two seconds after the last and, where it forbids it, fails the level two
// seconds after the player is seen or caught.
class Quest : public Component {
    HB_TYPE(Quest, Component)

public:
    static constexpr float kOutcomeDelay = 2.0f;
    static constexpr float kSnapshotTransition = 0.5f;

    // Where the quest stands, as its flags say: failed wins over completed, because a catch after
    // completion still marks the quest failed (the level's outcome is decided elsewhere).
    enum class Phase { waiting, started, completed, failed };
    using Transition = TransitionLog::Entry;

    static void Describe(TypeBuilder<Quest>& type);

    EventList OnQuestStart;
    EventList OnQuestComplete;
    float fogDensity = 0.03f;
    QuestInformation questInfo;
    std::vector<Ref<QuestObjective>> objectives;
    Ref<GameObject> spawnPoint;
    bool startQuest = false;
    int32_t currentObjective = 0;
    int32_t objectivesCompleted = 0;
    bool failOnEnemyCaught = false;
    bool failOnEnemySight = false;
    // The weapon ids the player is given in this level, in order; the first is equipped.
    std::vector<std::string> missionWeapons;

    const QuestInformation& QuestInfo() const { return questInfo; }

    void EndMission();
    void FailMission();
    void UpdateObjective();
    // The current objective is done: the count and the index move on together.
    void CompleteCurrentObjective();
    void NextObjective() {}
    bool CheckOverAllProgess() const;
    void OjectiveFailed();
    void OnPlayerCaught();
    void OnPlayerInSight();

    Phase phase() const;
    static const char* PhaseName(Phase phase);
    // The one way the quest's phase changes: sets the flag the phase stands for and records why.
    void Enter(Phase to, std::string reason);
    const std::deque<Transition>& recentTransitions() const { return transitions_.entries(); }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    QuestObjective* ObjectiveAt(int32_t index) const;
    void ActivateObjective(int32_t index);
    void WakePlayer();
    void FailFor(const char* message);

    TransitionLog transitions_;
};

}  // namespace hb
