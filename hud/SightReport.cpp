/*
 * Turns the guards' sighted and caught events into one line of text. The events name no guard, so
 * Report has SeeingGuard search the scene for the nearest one in the matching state, words the
 * result with Line, logs it if it is news and restarts the timer that leads to Clear.
 * LevelCompleted ends all this for good.
 */
#include "hud/SightReport.h"

#include "ai/EnemyStatesManager.h"
#include "controller/IPlayerHud.h"
#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

namespace hb {

HB_REGISTER(SightReport);

namespace {
constexpr const char* kClearKey = "ClearSightReport";
}  // namespace

void SightReport::Describe(TypeBuilder<SightReport>& type) {
    type.Field("seenTxt", &SightReport::seenTxt)
        .Field("holdTime", &SightReport::holdTime);
}

// For a guard named "Guard", not caught, at 7.26 m and crouching, this gives "Seen by Guard from
// 7.3 m, crouching".
std::string SightReport::Line(const std::string& guard, bool caught, float distance, bool crouching) {
    return fmt::format("{} by {} from {:.1f} m, {}", caught ? "Caught" : "Seen", guard, distance,
                       crouching ? "crouching" : "standing");
}

void SightReport::OnEnable() {
    EnemyStatesManager::OnPlayerSighted.Subscribe(this, [this] { Report(false); });
    EnemyStatesManager::OnPlayerCaught.Subscribe(this, [this] { Report(true); });
}

// The callbacks capture `this`, so both have to go before the object does.
void SightReport::OnDisable() {
    EnemyStatesManager::OnPlayerSighted.Unsubscribe(this);
    EnemyStatesManager::OnPlayerCaught.Unsubscribe(this);
}

// The guard raising the event has just turned to chase (or attack) with the player in sight;
// with several at once the nearest is the one the player most needs to hear about.
const EnemyStatesManager* SightReport::SeeingGuard(bool caught, float& distance) {
    const EnemyStatesManager* nearest = nullptr;
    for (const EnemyStatesManager* guard : FindObjectsOfType<EnemyStatesManager>()) {
        bool inState = guard->state() == (caught ? guard::CharStates::attack : guard::CharStates::chase);
        // The distance is measured to lookTarget, so a guard without one cannot be ranked and is
        // passed over.
        if (!guard->playerInsight || !inState || !guard->lookTarget) continue;
        float away = glm::length(guard->lookTarget->position() - guard->transform().position());
        // The first match is taken whatever `distance` holds, so callers need not prepare it; with
        // no match it is left untouched.
        if (!nearest || away < distance) {
            nearest = guard;
            distance = away;
        }
    }
    return nearest;
}

void SightReport::Report(bool caught) {
    if (levelCompleted_) return;
    float distance = 0.0f;
    // A catch is the graver news: while one guard has the player caught, another's sighting in
    // the same frames would only make the line flicker between the two.
    if (!caught && SeeingGuard(true, distance)) return;
    const EnemyStatesManager* guard = SeeingGuard(caught, distance);
    // With no matching guard the earlier line and its timer carry on unchanged.
    if (!guard) return;
    const StatesMananger* player = FindObjectOfType<StatesMananger>();
    Sighting sighting{guard, caught, player && player->states.isCrouching};
    std::string line = Line(guard->DisplayName(), caught, distance, sighting.crouching);
    // The same guard moving from 7.3 to 6.9 m updates the text but logs nothing. Once the line has
    // been erased, lastLine_ is empty and even an identical sighting is logged again.
    if (lastLine_.empty() || sighting != logged_) Log::Info(line);
    logged_ = sighting;
    lastLine_ = line;
    if (seenTxt) seenTxt->text = line;
    // Without this an older timer would cut the new line short: with a hold of 4 s, sightings at 0
    // and 3 s should clear at 7 s, not at 4.
    CancelInvoke(kClearKey);
    Invoke(kClearKey, holdTime, [this] { Clear(); });
}

void SightReport::Clear() {
    IPlayerHud* hud = CachedInstance<IPlayerHud>::Get();
    Text* failedLine = hud ? hud->LvlFailedTxt() : nullptr;
    // After a failure the line stays, and no new timer is set to try again.
    bool failed = failedLine && !failedLine->text.empty();
    if (!failed) Erase();
}

void SightReport::Erase() {
    lastLine_.clear();
    if (seenTxt) seenTxt->text.clear();
}

void SightReport::LevelCompleted() {
    levelCompleted_ = true;
    CancelInvoke(kClearKey);
    // Calls Erase directly, since Clear would keep the line if the failure text were not empty.
    Erase();
}

void SightReport::Validate(WiringCheck& check) const {
    if (!seenTxt) check.Missing("seenTxt");
}

}  // namespace hb
