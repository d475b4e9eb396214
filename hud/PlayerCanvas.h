#pragma once

#include "controller/IPlayerHud.h"
#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace hb {

class Button;
class GameObject;
class Image;
class StatesMananger;
class Text;
template <class T>
class TypeBuilder;

// The in-game HUD of a level: the interaction button, the instruction panel and the failure line.
// The player and the world objects reach it through IPlayerHud. Messages shown on it also go to
// the log, so headless runs show what a player would read.
class PlayerCanvas : public Component, public IPlayerHud {
    HB_TYPE(PlayerCanvas, Component)

public:
    static constexpr float kButtonLockTime = 2.0f;

    static void Describe(TypeBuilder<PlayerCanvas>& type);
    static PlayerCanvas* Instance();

    Ref<Button> objectiveBtn;
    Ref<StatesMananger> states;
    EventList OnShowInstruction;
    Ref<GameObject> instructionsPanel;
    Ref<Image> instructionImg;
    Ref<Text> instructionsText;
    Ref<GameObject> interactionBtn;
    Ref<Text> lvlFailedTxt;
    bool isInit = false;
    Ref<Text> interactText;

    void Init() override;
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
    void SetPanelShown(bool shown);
};

}  // namespace hb
