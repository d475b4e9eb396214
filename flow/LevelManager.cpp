/*
 * Runs one level from start to outcome. LevelComplete and LevelFailed both pass through EndLevel,
 * which fixes the outcome, raises the matching event list, writes the save and shows an advert;
 * MarkOver does only the first of these. The flag gameover is what keeps a second outcome out. The
 * level's place in the save is DataHandler's selectedLevelIndex, which NextLevel moves on before
 * it loads a scene.
 */
#include "flow/LevelManager.h"

#include "combat/IAlertable.h"
#include "combat/IDamageable.h"
#include "engine/ads/Ads.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/SceneManager.h"
#include "engine/time/Time.h"
#include "flow/DataHandler.h"
#include "flow/LevelChoice.h"
#include "flow/PlayTotals.h"
#include "flow/SoundManager.h"
#include "hud/SightReport.h"
#include "world/EffectsManager.h"

namespace hb {

HB_REGISTER(LevelManager);

void LevelManager::Describe(TypeBuilder<LevelManager>& type) {
    type.Field("uiElements", &LevelManager::uiElements)
        .Field("mainPlayer", &LevelManager::mainPlayer)
        .Field("diveController", &LevelManager::diveController)
        .Field("inventoryInput", &LevelManager::inventoryInput)
        .Field("Current", &LevelManager::Current)
        .Field("gameover", &LevelManager::gameover)
        .Field("alaramCount", &LevelManager::alaramCount)
        .Field("OnLevelStart", &LevelManager::OnLevelStart)
        .Field("OnLevelComplete", &LevelManager::OnLevelComplete)
        .Field("OnLevelFailed", &LevelManager::OnLevelFailed)
        .Field("pause", &LevelManager::pause)
        .Operation("LevelComplete", &LevelManager::LevelComplete)
        .Operation("LevelFailed", &LevelManager::LevelFailed)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("ExitToMenu", &LevelManager::ExitToMenu)
        .Operation("Restart", &LevelManager::Restart)
        .Operation("Pause", &LevelManager::Pause)
        .Operation("ShowRating", &LevelManager::ShowRating)
        .Operation("SoundTheAlarm", &LevelManager::SoundTheAlarm)
        .Operation("AlertAllGuards", &LevelManager::AlertAllGuards);
}

void LevelManager::Start() {
    alaramCount = 0;
    gameover = false;
    outcome_ = Outcome::Playing;
    // Unscaled time, so that the seconds played stay real seconds while a pause slows the game.
    startedAt_ = Time::unscaledTime();
    Time::SetTimeScale(1.0f);
}

void LevelManager::Validate(WiringCheck& check) const {
    if (!mainPlayer) check.Missing("mainPlayer");
    if (!uiElements.levelFailedText) check.Missing("uiElements.levelFailedText");
    if (!uiElements.hintText) check.Missing("uiElements.hintText");
}

// A negative endedAt_ means the level is still running and the clock goes on. Started at 100 and
// ended at 160, it stays at 60 however long the outcome panel is up.
double LevelManager::timePlayed() const { return (endedAt_ >= 0.0 ? endedAt_ : Time::unscaledTime()) - startedAt_; }

void LevelManager::LevelComplete() { EndLevel(Outcome::Complete, OnLevelComplete); }

void LevelManager::LevelFailed() { EndLevel(Outcome::Failed, OnLevelFailed); }

// A failed level is recorded as a completed one: it counts as cleared and unlocks the next.
void LevelManager::EndLevel(Outcome outcome, const EventList& raised) {
    if (gameover) return;
    // Comes before the event list, so that a handler which calls LevelComplete or LevelFailed in
    // turn stops at the test above.
    MarkOver(outcome);
    // A won level has no "seen by" line under its panel: the player got away with it.
    if (outcome == Outcome::Complete)
        if (SightReport* sight = CachedInstance<SightReport>::Get()) sight->LevelCompleted();
    raised.Invoke();
    UpdateLevel();
    Ads::ShowInterstitial();
}

// EndLevel tests gameover before calling this, because each call adds the level to the play
// totals.
void LevelManager::MarkOver(Outcome outcome) {
    gameover = true;
    outcome_ = outcome;
    // Stored before the totals are taken, so that they receive the same length that timePlayed()
    // reports afterwards.
    endedAt_ = Time::unscaledTime();
    PlayTotals::In(scene()).AddLevel(alaramCount, timePlayed());
    SparePlayer();
}

// Guards that had him in their sights go on with it under the outcome panel; none of it may
// count any more, or a won level would end with the winner shot dead behind "Level complete!".
void LevelManager::SparePlayer() {
    // The health component may sit on a parent of the player object, so the search goes upwards.
    GameObject* player = mainPlayer.get();
    if (IDamageable* health = player ? player->GetComponentInParent<IDamageable>(true) : nullptr) health->SetImmortal(true);
}

void LevelManager::UpdateLevel() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("LevelManager: there is no data handler, so the level's outcome is not saved");
        return;
    }
    auto& levels = handler->data->levels;
    int index = handler->selectedLevelIndex;
    size_t count = levels.size();
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Log::Error("LevelManager: level {} is not in the save (it has {} levels); the outcome is not saved", index,
                   count);
        return;
    }
    LevelData* played = levels[static_cast<size_t>(index)].get();
    // The table wraps round: after level 5 of six, (5 + 1) % 6 = 0, so the first level is the one
    // unlocked.
    LevelData* next = levels[(static_cast<size_t>(index) + 1) % count].get();
    // Both entries are checked before either is changed, so an outcome is never half recorded.
    if (!played || !next) {
        Log::Error("LevelManager: the save has an empty level entry; the outcome is not saved");
        return;
    }
    played->cleared = true;
    next->unlocked = true;
    // Load replaces the record, so played, next and levels must not be used after it. When saving
    // fails the load is skipped and the flags set above stay in memory.
    if (handler->Save()) handler->Load();
}

// Once: a tap on "Next level" again while the next level loads would move on by one more level
// for every tap.
void LevelManager::NextLevel() {
    if (leaving_) return;
    DataHandler* handler = DataHandler::Instance();
    if (!handler || handler->data->levels.empty()) {
        Log::Error("LevelManager: there is no level to go on to");
        return;
    }
    int count = static_cast<int>(handler->data->levels.size());
    // The second remainder keeps the result in range for a negative index too, as % keeps the sign
    // in C++: with six levels, 5 gives 0 and -3 gives (-2 + 6) % 6 = 4.
    int next = ((handler->selectedLevelIndex + 1) % count + count) % count;
    const LevelData* level = LevelChoice::Find(next, "LevelManager.NextLevel");
    // Returns before leaving_ is set, so a refused level leaves the button working.
    if (!level) return;
    bool gameFinished = next == 0;  // the last level was played
    // Set before the load, since UpdateLevel in the next scene records its outcome under this
    // index.
    handler->selectedLevelIndex = next;
    leaving_ = true;
    StartSequence(StartScene(gameFinished ? std::string(kEndingScene) : level->levelName));
}

// Takes the name by value: the coroutine outlives the call that starts it, and a reference could
// dangle after the first wait.
Sequence LevelManager::StartScene(std::string scene) {
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(scene);
    while (!loading->isDone()) {
        co_await next_frame();
        LevelChoice::LogLoadProgress(scene, *loading);
    }
}

void LevelManager::ExitToMenu() {
    // The menu may be chosen from the pause panel, where time runs at a tenth.
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene(1);
}

void LevelManager::Restart() {
    Time::SetTimeScale(1.0f);
    // The selected index is left alone, so the replay is recorded under the same level.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

// Slow motion, not a stop: the game keeps running at a tenth of its speed under the panel.
void LevelManager::Pause() {
    // One operation serves both ways: the first call slows the game and shows an advert, the next
    // restores full speed without one.
    pause = !pause;
    if (pause) {
        Time::SetTimeScale(0.1f);
        Ads::ShowInterstitial();
    } else {
        Time::SetTimeScale(1.0f);
    }
}

void LevelManager::ShowRating() { Ads::ShowRatingPrompt(); }

void LevelManager::SoundTheAlarm() {
    // Alarms raised after the outcome still count here, but the play totals took their number in
    // MarkOver.
    alaramCount += 1;
    AlertAllGuards();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayeSound(sounds->alaramSound.get());
    else Log::Error("There is no sound manager in the scene");
    if (EffectsManager* effects = EffectsManager::Instance()) effects->PlayAlarmEffect();
    // Comes last, so that the alarm which fails the level still alerts the guards and is heard and
    // seen.
    if (alaramCount >= kAlarmLimit && !gameover) LevelFailed();
}

void LevelManager::AlertAllGuards() {
    GameObject* player = mainPlayer.get();
    if (!player) {
        Log::Error("LevelManager: no main player to send the guards to");
        return;
    }
    // Read once, so every guard is sent to the spot where the player stood when the alert was
    // given, not after the player.
    Vec3 target = player->transform().position();
    for (IAlertable* guard : scene().FindObjectsOfType<IAlertable>()) {
        // The guards are found through an interface, so the cast to Component is what gives access
        // to the enabled flag. Disabled guards are passed over.
        auto* component = dynamic_cast<Component*>(guard);
        if (component && component->enabled()) guard->ToAlert(target);
    }
}

}  // namespace hb
