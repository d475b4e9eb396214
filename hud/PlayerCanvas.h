#pragma once

#include "controller/IPlayerHud.h"
#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class Button;
class CameraShake;
class GameObject;
class Health;
class Image;
class Slider;
class StatesMananger;
class Text;
class Transform;
template <class T>
class TypeBuilder;

// The in-game HUD of a level: the alarm count, the interaction button, the instruction panel, the
// failure line and the damage flash with its shake.
// The player and the world objects reach it through IPlayerHud. Messages shown on it also go to
// the log, so headless runs show what a player would read.
class PlayerCanvas : public Component, public IPlayerHud {
    HB_TYPE(PlayerCanvas, Component)

public:
    static constexpr float kButtonLockTime = 2.0f;
    static constexpr float kHudUpdatePeriod = 0.2f;
    // The damage overlay fades from opaque in this many seconds.
    static constexpr float kDamageFadeTime = 0.5f;

    static void Describe(TypeBuilder<PlayerCanvas>& type);
    static PlayerCanvas* Instance();

    Ref<GameObject> playerPanel;
    Ref<Button> objectiveBtn;
    Ref<Slider> playerHealthSlider;
    Ref<Slider> playerAmmoSlider;
    Ref<Text> alaramTxt;
    Ref<Health> playerHealth;
    Ref<StatesMananger> states;
    EventList OnShowInstruction;
    Ref<GameObject> instructionsPanel;
    Ref<Image> instructionImg;
    Ref<Text> instructionsText;
    std::vector<Ref<Text>> questObjectiveTexts;
    Ref<CameraShake> uiShake;
    std::vector<Ref<Image>> damageImages;
    Ref<Transform> indicator;
    Ref<GameObject> interactionBtn;
    Ref<Text> lvlFailedTxt;
    bool isInit = false;
    Ref<Text> interactText;

    void Init() override;
    void UpdatePlayerHud();
    void PlayDamage(float angle);
    void InteractiveButton(bool canPick, const std::string& interactionID) override;
    void ShowInstructionPanel(const std::string& msg) override;
    void ShowInstructionPanel(const std::string& msg, std::shared_ptr<Sprite> sprite) override;
    Text* LvlFailedTxt() override { return lvlFailedTxt.get(); }
    void ResetBtn();
    void HideInstructionPanel();
    void SetFailedText(std::string msg);

    void Validate(WiringCheck& check) const override;

private:
    void ShowPanel(const std::string& msg);
    Sequence DamageFade();
    void SetDamageAlpha(float alpha);
    void SetPanelShown(bool shown);
};

}  // namespace hb
