/*
 * Writes the HUD's texts, images and panel states when the player, the quests or world objects ask
 * for them. Init finds the player and the button's label and starts the repeating refresh of the
 * alarm count; the rest acts only when called. The instruction panel is shown through ShowPanel,
 * which locks its button and leaves the unlocking to a timer, while the damage flash runs as a
 * sequence across frames. A widget that is not wired is skipped and the rest of the call still
 * takes effect.
 */
#include "hud/PlayerCanvas.h"

#include "combat/Health.h"
#include "controller/StatesMananger.h"
#include "hud/CameraShake.h"
#include "hud/IAlarmCount.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(PlayerCanvas);

namespace {
// These keys name the timers. Init cancels and restarts the refresh under one key, so both calls
// must use the same one.
constexpr const char* kResetBtnKey = "ResetBtn";
constexpr const char* kUpdateHudKey = "UpdatePlayerHud";
constexpr float kDamageShakeAmount = 2.0f;
constexpr float kDamageShakeDuration = 0.01f;
}  // namespace

void PlayerCanvas::Describe(TypeBuilder<PlayerCanvas>& type) {
    type.Field("playerPanel", &PlayerCanvas::playerPanel)
        .Field("objectiveBtn", &PlayerCanvas::objectiveBtn)
        .Field("playerHealthSlider", &PlayerCanvas::playerHealthSlider)
        .Field("playerAmmoSlider", &PlayerCanvas::playerAmmoSlider)
        .Field("alaramTxt", &PlayerCanvas::alaramTxt)
        .Field("OnShowInstruction", &PlayerCanvas::OnShowInstruction)
        .Field("instructionsPanel", &PlayerCanvas::instructionsPanel)
        .Field("instructionImg", &PlayerCanvas::instructionImg)
        .Field("instructionsText", &PlayerCanvas::instructionsText)
        .Field("questObjectiveTexts", &PlayerCanvas::questObjectiveTexts)
        .Field("uiShake", &PlayerCanvas::uiShake)
        .Field("damageImages", &PlayerCanvas::damageImages)
        .Field("indicator", &PlayerCanvas::indicator)
        .Field("interactionBtn", &PlayerCanvas::interactionBtn)
        .Field("lvlFailedTxt", &PlayerCanvas::lvlFailedTxt)
        .Operation("Init", &PlayerCanvas::Init)
        .Operation("UpdatePlayerHud", &PlayerCanvas::UpdatePlayerHud)
        .Operation("PlayDamage", &PlayerCanvas::PlayDamage)
        .Operation("ResetBtn", &PlayerCanvas::ResetBtn)
        .Operation("HideInstructionPanel", &PlayerCanvas::HideInstructionPanel)
        .Operation("SetFailedText", &PlayerCanvas::SetFailedText);
}

PlayerCanvas* PlayerCanvas::Instance() { return CachedInstance<PlayerCanvas>::Get(); }

void PlayerCanvas::Validate(WiringCheck& check) const {
    if (!alaramTxt) check.Missing("alaramTxt");
    if (!uiShake) check.Missing("uiShake");
    if (damageImages.empty()) check.Missing("damageImages");
    for (const Ref<Image>& damage : damageImages)
        if (!damage) check.Problem("damageImages", "an entry names no image");
    // The CanvasGroup is checked as well because SetPanelShown works only through it: without one
    // the panel can be neither shown nor hidden.
    if (!instructionsPanel) check.Missing("instructionsPanel");
    else if (!instructionsPanel->GetComponent<CanvasGroup>())
        check.Problem("instructionsPanel", "the panel has no CanvasGroup");
    if (!instructionImg) check.Missing("instructionImg");
    if (!instructionsText) check.Missing("instructionsText");
    if (!interactionBtn) check.Missing("interactionBtn");
    if (!lvlFailedTxt) check.Missing("lvlFailedTxt");
}

void PlayerCanvas::Init() {
    // InteractiveButton writes through this label. Without a button it is null and the text is
    // skipped.
    interactText = interactionBtn ? interactionBtn->GetComponentInChildren<Text>(true) : nullptr;
    // If no object carries the player tag, states and playerHealth keep the values they had.
    if (GameObject* player = FindWithTag(Statics::Instance().playerTag)) {
        states = player->GetComponent<StatesMananger>();
        playerHealth = player->GetComponent<Health>();
    }
    // Both the player and the quests call Init; one repetition serves them all.
    CancelInvoke(kUpdateHudKey);
    // The first refresh comes one period after Init, not at once; at 0.2 s that makes five a
    // second.
    InvokeRepeating(kUpdateHudKey, kHudUpdatePeriod, kHudUpdatePeriod, [this] { UpdatePlayerHud(); });
    // UpdatePlayerHud does nothing until this is set, so calling it as an operation before Init
    // leaves the alarm text alone.
    isInit = true;
}

void PlayerCanvas::UpdatePlayerHud() {
    if (!isInit || !alaramTxt) return;
    IAlarmCount* alarms = CachedInstance<IAlarmCount>::Get();
    // With no alarm counter to ask, the count is shown as 0 and the text is still written.
    int count = alarms ? alarms->AlaramCount() : 0;
    alaramTxt->text = std::to_string(count) + "/" + std::to_string(IAlarmCount::kAlarmLimit);
}

// The angle is ignored, so a hit looks the same from every side. Shake and flash are independent:
// without uiShake the images still fade.
void PlayerCanvas::PlayDamage(float /*angle*/) {
    if (uiShake) uiShake->ShakeCamera(kDamageShakeAmount, kDamageShakeDuration);
    StartSequence(DamageFade());
}

// Two hits close together run two fades side by side; the later one wins each frame it writes.
Sequence PlayerCanvas::DamageFade() {
    // The alpha is local to each sequence, so a new hit starts again from opaque whatever an
    // earlier fade has reached.
    float alpha = 1.0f;
    co_await next_frame();
    while (alpha >= 0.0f) {
        // The loop tests before it subtracts, so the last value written is below zero and no faint
        // tint stays behind. At 0.15 s a frame each step is 0.3, giving 0.7, 0.4, 0.1 and then
        // -0.2.
        alpha -= Time::deltaTime() / kDamageFadeTime;
        SetDamageAlpha(alpha);
        co_await next_frame();
    }
}

void PlayerCanvas::SetDamageAlpha(float alpha) {
    for (Ref<Image>& damage : damageImages)
        if (damage) damage->SetAlpha(alpha);
}

void PlayerCanvas::InteractiveButton(bool canPick, const std::string& interactionID) {
    // SetActive is called only when the state really changes, so callers may repeat the same
    // request every frame. The text is written on each call, even when the button is being hidden.
    if (interactionBtn && interactionBtn->activeSelf() != canPick) interactionBtn->SetActive(canPick);
    if (interactText) interactText->text = interactionID;
}

void PlayerCanvas::ShowInstructionPanel(const std::string& msg) {
    // A message without a picture makes the image fully transparent; the sprite of an earlier
    // message stays set but does not show.
    if (instructionImg) instructionImg->color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ShowPanel(msg);
}

void PlayerCanvas::ShowInstructionPanel(const std::string& msg, std::shared_ptr<Sprite> sprite) {
    if (instructionImg) {
        // Opaque white draws the sprite in its own colours and undoes the transparency left by a
        // message without a picture.
        instructionImg->color = Vec4(1.0f);
        instructionImg->sprite = std::move(sprite);
    }
    ShowPanel(msg);
}

void PlayerCanvas::ShowPanel(const std::string& msg) {
    Log::Info("Instruction: {}", msg);
    // The text is in place before the panel appears, and the OnShowInstruction listeners run once
    // it is visible but before its button is locked.
    if (instructionsText) instructionsText->text = msg;
    SetPanelShown(true);
    OnShowInstruction.Invoke();
    // The panel cannot be dismissed in its first seconds, so a player running through the zone
    // does not close it by accident.
    if (Button* button = instructionsPanel ? instructionsPanel->GetComponentInChildren<Button>(true) : nullptr)
        button->SetInteractable(false);
    Invoke(kResetBtnKey, kButtonLockTime, [this] { ResetBtn(); });
}

// Uses the same search as ShowPanel, so it unlocks the button that was locked there. It is also an
// operation, so an event can unlock the button before the timer does.
void PlayerCanvas::ResetBtn() {
    if (Button* button = instructionsPanel ? instructionsPanel->GetComponentInChildren<Button>(true) : nullptr)
        button->SetInteractable(true);
}

void PlayerCanvas::HideInstructionPanel() { SetPanelShown(false); }

// The panel's object stays active and only its CanvasGroup changes. Alpha alone would leave an
// invisible panel still catching clicks, so interactable and blocksRaycasts follow it.
void PlayerCanvas::SetPanelShown(bool shown) {
    CanvasGroup* group = instructionsPanel ? instructionsPanel->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// An empty message clears the line. SightReport::Clear takes a non-empty one as the sign that the
// level has failed, so this text is more than display.
void PlayerCanvas::SetFailedText(std::string msg) {
    if (lvlFailedTxt) lvlFailedTxt->text = std::move(msg);
}

}  // namespace hb
