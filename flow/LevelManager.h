#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneInstance.h"
#include "flow/UIElements.h"
#include "hud/IAlarmCount.h"

#include <string>

namespace hb {

class GameObject;
template <class T>
class TypeBuilder;

// One per level scene. Decides the level's outcome once, raises the outcome event lists and
// records the outcome in the save; counts alarms and fails the level at the third; alerts every
// guard; pauses by slowing time to 0.1; and moves on to the next level, restarts or goes back to
// the menu. The operations without callers in code are bound to the level's buttons.
class LevelManager : public Component, public IAlarmCount {
    HB_TYPE(LevelManager, Component)

public:
    enum class Outcome { Playing, Complete, Failed };

    // After the last level the game ends on this scene's totals, not in the first level again.
    static constexpr const char* kEndingScene = "Ending";

    static void Describe(TypeBuilder<LevelManager>& type);

    // Found in the scene on first use and cached.
    static LevelManager* Instance() { return CachedInstance<LevelManager>::Get(); }

    UIElements uiElements;
    Ref<GameObject> mainPlayer;
    Ref<GameObject> diveController;
    bool inventoryInput = false;
    int Current = 0;
    bool gameover = false;
    int alaramCount = 0;
    EventList OnLevelStart;
    EventList OnLevelComplete;
    EventList OnLevelFailed;
    bool pause = false;

    void LevelComplete();
    void LevelFailed();
    // The level is over with `outcome`, and nothing else happens: no event list, save or advert.
    // A timed objective that runs out ends the level this way, by its own steps. From here on
    // nothing hurts the player: the outcome stands as decided.
    void MarkOver(Outcome outcome);
    void UpdateLevel();
    void NextLevel();
    Sequence StartScene(std::string scene);
    void ExitToMenu();
    void Restart();
    void Pause();
    void ShowRating();
    void SoundTheAlarm();
    void AlertAllGuards();
    int AlaramCount() const override { return alaramCount; }

    // For the closing summary: how the level ended, and the real seconds played until then.
    Outcome outcome() const { return outcome_; }
    double timePlayed() const;

    void Start() override;
    void Validate(WiringCheck& check) const override;

private:
    void EndLevel(Outcome outcome, const EventList& raised);
    void SparePlayer();

    Outcome outcome_ = Outcome::Playing;
    double startedAt_ = 0.0;
    double endedAt_ = -1.0;
    bool leaving_ = false;  // the next level is loading
};

}  // namespace hb
