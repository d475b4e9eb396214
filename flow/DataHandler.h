#pragma once

#include "combat/IViewComfort.h"
#include "controller/PressMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "flow/GameData.h"
#include "flow/PlayerSettings.h"

#include <memory>
#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Holds the game's progress for the whole run. The first one created registers itself and
// survives scene loads; a later one destroys its own object. On creation it writes the default
// save file if there is none, then loads the file.
//
// `data` is replaced by a new record on every successful load (levels taken from the old one stay
// valid but are no longer current). It is never null: when the file is missing or cannot be read
// the record held so far stays, and the first one is the default record.
//
// It also holds the player's settings, read from their own file when the first handler wakes
// (SettingsFile) and written back by whoever changes them.
class DataHandler : public Component, public IViewComfort, public IPressModes {
    HB_TYPE(DataHandler, Component)

public:
    static void Describe(TypeBuilder<DataHandler>& type);

    // The registered handler; null before one is created. Never searches the scene.
    static DataHandler* Instance() { return PersistentInstance<DataHandler>::Get(); }

    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    int selectedLevelIndex = 0;
    int selectedSkinIndex = 0;
    // The saved gameInit as this run first read it (never saved): the main menu sets gameInit
    // before any level starts, so only this tells a first launch from a later one.
    bool gameInitWhenFirstRead = false;
    PlayerSettings settings;

    // False when the file was not written; the caller should then stop (and not load, which
    // would bring back the file's older record).
    bool Save();
    void Load();
    // Writes `settings` to their file; false, with an error line, when it was not written (the
    // settings still hold for this run).
    bool SaveSettings();
    // Hands the keys, look and touch controls of `settings` to the input layer, and the UI scale to
    // the interface.
    void ApplyControls() const;

    float FieldOfView() const override { return settings.fieldOfView.value_or(0.0f); }
    float ShakeStrength() const override { return settings.shakeStrength; }
    float SlowMotionStrength() const override { return settings.slowMotionStrength; }
    bool RadialBlur() const override { return settings.radialBlur; }
    const PressModes& Modes() const override { return settings.press; }
    // Why the first save of this run that failed did not write, or empty when none failed. The
    // player is told on the HUD once, as soon as a level's HUD is there to tell it.
    const std::string& saveError() const { return saveError_; }

    void Awake() override;
    void Update() override;

private:
    void SaveFailed(const std::string& error);
    void TellPlayerOfSaveFailure();

    bool saveReadThisRun_ = false;
    std::string saveError_;
    std::string saveFailureText_;  // for the HUD: the reason without the file's path
    bool saveFailureTold_ = false;
};

}  // namespace hb
