/*
 * Runs one level's quest from its start to its outcome. Each frame Update lets the current
 * objective check itself; one that is complete calls back CompleteCurrentObjective, and
 * UpdateObjective then activates the next or, once the count reaches the list's size, completes
 * the quest. Guards' catch and sight events take the other path, through FailFor. Both paths set
 * the phase at once through Enter but call the LevelManager only after kOutcomeDelay, and the
 * flags in questInfo keep Update from checking objectives in between.
 */
#include "quests/Quest.h"

#include "ai/EnemyStatesManager.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/SoundManager.h"
#include "hud/PlayerCanvas.h"
#include "quests/QuestObjective.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(Quest);

namespace {
// FailFor both schedules under this key and asks IsInvoking about it; two different strings would
// let a long catch queue a new failure every frame.
constexpr const char* kFailMissionKey = "FailMission";
}  // namespace

void Quest::Describe(TypeBuilder<Quest>& type) {
    type.Field("OnQuestStart", &Quest::OnQuestStart)
        .Field("OnQuestComplete", &Quest::OnQuestComplete)
        .Field("fogDensity", &Quest::fogDensity)
        .Field("questInfo", &Quest::questInfo)
        .Field("objectives", &Quest::objectives)
        .Field("spawnPoint", &Quest::spawnPoint)
        .Field("startQuest", &Quest::startQuest)
        .Field("currentObjective", &Quest::currentObjective)
        .Field("objectivesCompleted", &Quest::objectivesCompleted)
        .Field("failOnEnemyCaught", &Quest::failOnEnemyCaught)
        .Field("failOnEnemySight", &Quest::failOnEnemySight)
        .Field("missionWeapons", &Quest::missionWeapons)
        .Operation("EndMission", &Quest::EndMission)
        .Operation("FailMission", &Quest::FailMission)
        .Operation("NextObjective", &Quest::NextObjective)
        .Operation("OjectiveFailed", &Quest::OjectiveFailed);
}

// Reports an empty slot by its index, such as "objectives/2". The quest would stop at such a slot,
// since nothing there can call CompleteCurrentObjective.
void Quest::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < objectives.size(); ++i)
        if (!objectives[i]) check.Missing(fmt::format("objectives/{}", i));
}

void Quest::OnEnable() {
    EnemyStatesManager::OnPlayerCaught.Subscribe(this, [this] { OnPlayerCaught(); });
    EnemyStatesManager::OnPlayerSighted.Subscribe(this, [this] { OnPlayerInSight(); });
}

// The guard events are static and their handlers capture this, so they must be removed under the
// same key that OnEnable used.
void Quest::OnDisable() {
    EnemyStatesManager::OnPlayerCaught.Unsubscribe(this);
    EnemyStatesManager::OnPlayerSighted.Unsubscribe(this);
}

void Quest::Start() {
    OnQuestStart.Invoke();
    // Both counters are described fields and may arrive with other values; a start puts them back
    // to the first objective together, as they later advance together.
    currentObjective = 0;
    objectivesCompleted = 0;
    // Levels still without their objectives (and the test range) are played freely; that is
    // said once, for the quest that is actually started.
    if (objectives.empty())
        Log::Info("{}: the quest \"{}\" has no objectives; it never completes, the level ends only some other way",
                  scene().name(), gameObject().PathInScene());
    // Does nothing for an empty list, because ObjectiveAt(0) is then null.
    ActivateObjective(0);
    LevelManager* level = LevelManager::Instance();
    // A level that begins with a dive leaves the player object, the fog and the sound snapshot
    // untouched here, even when the diveController turns out to be absent.
    if (questInfo.HasDive()) {
        if (level && level->diveController) level->diveController->SetActive(true);
        else Log::Error("{}: the quest \"{}\" starts with a skydive, but the level has no diveController",
                        scene().name(), gameObject().PathInScene());
        return;
    }
    WakePlayer();
    RenderSettings::SetFogDensity(fogDensity);
    SoundManager* sounds = SoundManager::Instance();
    if (sounds && sounds->gameplaySnapShot) sounds->SnapshotTransition(*sounds->gameplaySnapShot, kSnapshotTransition);
}

void Quest::WakePlayer() {
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->mainPlayer) return;
    // Activates the root of the player's hierarchy, because mainPlayer may sit below it and an
    // inactive ancestor would keep it inactive.
    level->mainPlayer->transform().root().gameObject().SetActive(true);
}

void Quest::Update() {
    if (questInfo.QuestCompleted() || questInfo.QuestFailed() || !startQuest) return;
    // Nothing to do is not the same as everything done: such a quest leaves the level playable,
    // never won.
    if (objectives.empty()) return;
    // Past the last objective only when the level ended as it completed: nothing is left to check.
    if (QuestObjective* current = ObjectiveAt(currentObjective)) current->CheckProgress();
    // Runs after the check, so an objective completed in this frame has its successor activated in
    // the same frame.
    UpdateObjective();
}

void Quest::UpdateObjective() {
    LevelManager* level = LevelManager::Instance();
    bool levelOver = level && level->gameover;
    // With three objectives, a count of 2 activates index 2, while a count of 3 falls through to
    // completion. If the level is already over at 3, ActivateObjective finds no such index and the
    // quest is not completed.
    if (objectivesCompleted < static_cast<int32_t>(objectives.size()) || levelOver) {
        ActivateObjective(currentObjective);
        return;
    }
    // Sets the completed flag that makes Update return early from the next frame on, so Update
    // schedules EndMission once.
    Enter(Phase::completed, "every objective is done");
    Invoke("EndMission", kOutcomeDelay, [this] { EndMission(); });
}

void Quest::CompleteCurrentObjective() {
    objectivesCompleted += 1;
    currentObjective += 1;
}

QuestObjective* Quest::ObjectiveAt(int32_t index) const {
    // An index equal to the size is normal here: it is where currentObjective stands after the
    // last objective.
    if (index < 0 || static_cast<size_t>(index) >= objectives.size()) return nullptr;
    return objectives[static_cast<size_t>(index)].get();
}

void Quest::ActivateObjective(int32_t index) {
    if (QuestObjective* objective = ObjectiveAt(index)) objective->gameObject().SetActive(true);
}

void Quest::EndMission() {
    if (LevelManager* level = LevelManager::Instance()) level->LevelComplete();
    else Log::Error("{}: the quest \"{}\" completed, but the scene has no LevelManager", scene().name(),
                    gameObject().PathInScene());
}

void Quest::FailMission() {
    if (LevelManager* level = LevelManager::Instance()) level->LevelFailed();
    else Log::Error("{}: the quest \"{}\" failed, but the scene has no LevelManager", scene().name(),
                    gameObject().PathInScene());
}

// Looks at the objectives' own flags rather than the count. Bonus objectives never hold it back,
// an empty slot gives false and an empty list gives true.
bool Quest::CheckOverAllProgess() const {
    for (const Ref<QuestObjective>& objective : objectives)
        if (!objective || !(objective->IsComplete() || objective->IsBonus())) return false;
    return true;
}

// Marks the quest failed, which stops its checks, but schedules no FailMission; the level itself
// goes on.
void Quest::OjectiveFailed() { Enter(Phase::failed, "an objective failed"); }

// Every catch fails anew, even after an outcome: the level manager keeps the first one that runs.
void Quest::OnPlayerCaught() {
    if (failOnEnemyCaught) FailFor("Don't let anyone caught you!");
}

void Quest::OnPlayerInSight() {
    // Ignored once the quest has failed, so being seen after a catch does not replace the message
    // about the catch.
    if (!questInfo.QuestFailed() && failOnEnemySight) FailFor("Don't let anyone see you!");
}

void Quest::FailFor(const char* message) {
    PlayerCanvas* canvas = PlayerCanvas::Instance();
    if (canvas && canvas->lvlFailedTxt) canvas->SetFailedText(message);
    else Log::Error("{}: the quest \"{}\" failed (\"{}\"), but the HUD has no lvlFailedTxt", scene().name(),
                    gameObject().PathInScene(), message);
    Enter(Phase::failed, message);
    // A catch is reported on every frame it lasts; the first failure scheduled is the one that
    // ends the level, so one pending call is enough.
    if (!IsInvoking(kFailMissionKey)) Invoke(kFailMissionKey, kOutcomeDelay, [this] { FailMission(); });
}

// Derived from the flags on each call, so no separately stored phase can disagree with them. With
// both outcome flags set, the result is failed.
Quest::Phase Quest::phase() const {
    if (questInfo.QuestFailed()) return Phase::failed;
    if (questInfo.QuestCompleted()) return Phase::completed;
    return startQuest ? Phase::started : Phase::waiting;
}

const char* Quest::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::waiting: return "waiting";
        case Phase::started: return "started";
        case Phase::completed: return "completed";
        case Phase::failed: return "failed";
    }
    return "?";
}

void Quest::Enter(Phase to, std::string reason) {
    // Must be read before the switch, since setting a flag changes what phase() returns.
    Phase from = phase();
    switch (to) {
        case Phase::waiting: startQuest = false; break;
        case Phase::started: startQuest = true; break;
        case Phase::completed: questInfo.QuestCompleted(true); break;
        case Phase::failed: questInfo.QuestFailed(true); break;
    }
    // Guards report a catch on every frame of it; only a real change is worth a line.
    if (from == to) return;
    Log::Info("Quest \"{}\": {} → {} ({})", gameObject().PathInScene(), PhaseName(from), PhaseName(to), reason);
    // The reason is moved from only here, after the log line has used it.
    transitions_.Record(PhaseName(from), PhaseName(to), std::move(reason));
}

}  // namespace hb
