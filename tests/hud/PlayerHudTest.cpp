// The player's HUD in the first house: the alarm line, the damage flash with the HUD's shake, and
// the instruction panel with its locked close button.
#include "combat/Health.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "hud/CameraShake.h"
#include "hud/NotificationManager.h"
#include "hud/PlayerCanvas.h"
#include "tests/flow/FlowScenario.h"
#include "tests/world/HouseScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Each fixture test starts the level scene, acts on the HUD through a hit, an alarm or a direct
// call, then advances game time and reads back texts, alphas and rotations. The moment of reading
// matters: some values change inside the call, while others wait for the next frame or for a
// timer, so checks stand on both sides of a run. The accessors look the objects up by their scene
// path, so the level has to be started first. The wiring test at the end loads a house of its own
// and judges it by the log as well as by the HUD.
constexpr double kFrame = 1.0 / 31.0;

class PlayerHudTest : public FlowScenario {
protected:
    // Advances game time by whole steps of 1/31 s. The fade loses 2 per second, so it stands at
    // 1/31 after 15 steps and at -1/31 after 16, and no step lands on zero.
    void Frames(int count) { Run(count * kFrame); }
    void StartLevel() {
        Start(LevelFixture());
        Run(0.05);
    }
    PlayerCanvas& hud() { return *Object("Player/Hud").GetComponent<PlayerCanvas>(); }
    CameraShake& shake() { return *hud().uiShake; }
    Health& playerHealth() { return *Object("Player").GetComponent<Health>(); }
    // Every overlay is driven together; the test reads them all and expects one value.
    float DamageAlpha() {
        // The list must hold at least one overlay. One that differs fails the test, but the first
        // one's alpha is still returned, so the caller's own check runs too.
        float alpha = hud().damageImages.front()->color.w;
        for (const Ref<Image>& image : hud().damageImages) EXPECT_FLOAT_EQ(image->color.w, alpha);
        return alpha;
    }
    Button& closeButton() { return *Object("Player/Hud/Instructions/Close").GetComponent<Button>(); }
    CanvasGroup& panel() { return *Object("Player/Hud/Instructions").GetComponent<CanvasGroup>(); }
};

TEST_F(PlayerHudTest, TheAlarmLineShowsTheLevelsCountOverThreeOnlyOnceInitHasRun) {
    StartLevel();
    GameObject& bare = scene().CreateObject("BareHud");
    auto& idle = *bare.AddComponent<PlayerCanvas>();
    idle.alaramTxt = bare.AddComponent<Text>();
    // Called by hand on a HUD that has not been through Init, with no frame run in between, so an
    // empty text shows that the update itself holds back.
    idle.UpdatePlayerHud();
    EXPECT_EQ(idle.alaramTxt->text, "") << "nothing is written before Init";

    Run(0.25);
    Text& line = *hud().alaramTxt;
    EXPECT_EQ(line.text, "0/3");
    LevelManager::Instance()->SoundTheAlarm();
    LevelManager::Instance()->SoundTheAlarm();
    EXPECT_EQ(line.text, "0/3") << "the line follows on its 0.2 s timer, not at once";
    // Slightly longer than the 0.2 s period, so one update falls within the run wherever the timer
    // stood when the alarms sounded.
    Run(0.21);
    EXPECT_EQ(line.text, "2/3");
    LevelManager::Instance()->SoundTheAlarm();
    Run(0.21);
    EXPECT_EQ(line.text, "3/3");
}

TEST_F(PlayerHudTest, InitAgainKeepsOneRepeatingUpdate) {
    StartLevel();
    // Counted after the level's start, when the HUD's own update is already scheduled. An Init
    // that added a timer without replacing the old one would leave the count five higher after the
    // loop.
    const size_t scheduled = scene().scheduler().LiveCount();
    for (int i = 0; i < 5; ++i) hud().Init();
    EXPECT_EQ(scene().scheduler().LiveCount(), scheduled);
    LevelManager::Instance()->SoundTheAlarm();
    Run(0.21);
    EXPECT_EQ(hud().alaramTxt->text, "1/3") << "the one update still runs";
}

TEST_F(PlayerHudTest, AHitFlashesTheEdgesOpaqueAndFadesThemInHalfASecondWhileTheHudShakes) {
    StartLevel();
    playerHealth().TakeDamage(10);
    EXPECT_TRUE(shake().isRunning);
    EXPECT_FLOAT_EQ(DamageAlpha(), 0.0f) << "the fade waits for the next frame before it writes";
    // One step gives 1 - 2/31, about 0.935, and nine steps give 1 - 18/31, about 0.419.
    Frames(1);
    EXPECT_NEAR(DamageAlpha(), 1.0f - 2.0f * kFrame, 1e-4);
    Frames(8);
    EXPECT_NEAR(DamageAlpha(), 1.0f - 18.0f * kFrame, 1e-4);
    // Seventeen steps in all, one more than the fade takes. It keeps the value of step 16, 1 -
    // 32/31 or about -0.032; a fade still running would have reached about -0.097.
    Frames(8);
    float last = DamageAlpha();
    EXPECT_NEAR(last, 1.0f - 32.0f * kFrame, 1e-4) << "the fade stops at the first value below 0, in frame 16";
    Frames(5);
    EXPECT_FLOAT_EQ(DamageAlpha(), last) << "the fade has ended";
    Run(1.5);
    EXPECT_FALSE(shake().isRunning);
    // The identity rotation, with w first: a finished shake must leave no tilt on the HUD.
    EXPECT_EQ(shake().transform().localRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PlayerHudTest, TwoHitsCloseTogetherStrengthenOneShakeAndRestartTheFlash) {
    StartLevel();
    playerHealth().TakeDamage(10);
    Run(0.1);
    ASSERT_TRUE(shake().isRunning);
    // Read just before the second hit, with no frame in between, so the difference of 2 comes from
    // that hit alone.
    float before = shake().shakeAmount;
    playerHealth().TakeDamage(10);
    EXPECT_FLOAT_EQ(shake().shakeAmount, before + 2.0f);
    EXPECT_FLOAT_EQ(shake().startAmount, shake().shakeAmount) << "the running shake takes the new strength";
    // The first flash is now 0.55 s old and its fade takes 0.5 s. The second gives 1 - 2 * 0.45 =
    // 0.1, and the tolerance of 0.08 still keeps the accepted values above zero.
    Run(0.45);
    // The first fade is over by now; the second, started 0.45 s ago, still shows.
    EXPECT_NEAR(DamageAlpha(), 0.1f, 0.08);
    // The second flash is now 0.75 s old. Its fade too stops at a value below zero and is not
    // clamped, hence the strict comparison.
    Run(0.3);
    EXPECT_LT(DamageAlpha(), 0.0f);
}

TEST_F(PlayerHudTest, TheInstructionPanelLocksItsCloseButtonForTwoSecondsFromEachShowing) {
    StartLevel();
    std::string error;
    std::shared_ptr<Sprite> picture = runtime().assets().Load<Sprite>("textures/Carpet.png", error);
    ASSERT_TRUE(picture) << error;
    Image& image = *hud().instructionImg;
    int raised = 0;
    hud().OnShowInstruction.AddListener([&] { ++raised; });

    // The picture is passed only this time, so the second showing can prove that the image is
    // hidden through its alpha when none is given.
    hud().ShowInstructionPanel("Crouch to pass the guard.", picture);
    EXPECT_EQ(image.sprite, picture);
    EXPECT_FLOAT_EQ(image.color.w, 1.0f);
    EXPECT_FLOAT_EQ(panel().alpha, 1.0f);
    EXPECT_TRUE(panel().interactable && panel().blocksRaycasts);
    Run(1.0);
    hud().ShowInstructionPanel("The study wants a key.");
    EXPECT_EQ(hud().instructionsText->text, "The study wants a key.");
    EXPECT_FLOAT_EQ(image.color.w, 0.0f) << "a message without a picture hides the earlier one";
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(closeButton().interactable);

    // The showings came at 0 s and 1 s. At 1.9 s the button is still locked; at 2.1 s it is open,
    // although the second showing is only 1.1 s old. A new showing therefore does not put off the
    // unlock already under way.
    Run(0.9);
    EXPECT_FALSE(closeButton().interactable);
    Run(0.2);
    EXPECT_TRUE(closeButton().interactable) << "the first showing's unlock comes 2 s after it";

    closeButton().Press();
    EXPECT_FLOAT_EQ(panel().alpha, 0.0f);
    EXPECT_FALSE(panel().interactable || panel().blocksRaycasts);
    EXPECT_EQ(hud().instructionsText->text, "The study wants a key.") << "hiding keeps the texts";
}

TEST_F(PlayerHudTest, AShakeLeftTooShortEndsAtOnceAndOnlyResetsTheRotation) {
    StartLevel();
    CameraShake& tiny = shake();
    // ShakeCamera adds to what is left of earlier shakes, so both values start from zero to make
    // the sums below exactly 3 and 0.005.
    tiny.shakeDuration = 0.0f;
    tiny.shakeAmount = 0.0f;
    // A half turn about the y axis, far from the identity, so that the reset is visible.
    tiny.transform().SetLocalRotation(Quat(0.0f, 0.0f, 1.0f, 0.0f));
    tiny.ShakeCamera(3.0f, 0.005f);
    Run(kFrame);
    EXPECT_FALSE(tiny.isRunning);
    EXPECT_EQ(tiny.transform().localRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(tiny.shakeAmount, 3.0f) << "what is left stays for the next shake to add to";
    EXPECT_FLOAT_EQ(tiny.shakeDuration, 0.005f);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// A HUD whose alarm line, damage overlays, shake and main template were left out: each gap is
// reported once at load, and everything else on the HUD goes on working.
TEST(PlayerHudWiringTest, MissingPartsAreReportedOnceAndTheRestOfTheHudWorks) {
    // This fixture leaves the references unset. The log must name the file, the object and the
    // field, and a count of exactly one rules out both silence and repeats.
    HouseScenario house("", "hud/MissingHudRefs.json");
    ASSERT_TRUE(house.loaded());
    std::string file = Fixture("hud/MissingHudRefs.json").string();
    for (const char* problem : {"Player/Hud: PlayerCanvas.alaramTxt: is not set",
                                "Player/Hud: PlayerCanvas.damageImages: is not set",
                                "Player/Hud: PlayerCanvas.uiShake: is not set",
                                "Player/Hud: NotificationManager.mainNotifPrefab: is not set"})
        EXPECT_EQ(house.log().Count(file + ": " + problem), 1) << problem;

    // The hit reaches a HUD with neither overlays nor a shake to drive, and the calls after it
    // must still work.
    house.player().GetComponent<Health>()->TakeDamage(10);
    auto& hud = house.Get<PlayerCanvas>("Player/Hud");
    hud.ShowInstructionPanel("Still here");
    auto& notes = house.Get<NotificationManager>("Player/Hud");
    notes.ShowMainNotification("Door Unlocked");
    notes.SmallNotifNormal("Picked up Cash");
    house.RunUntil(1.0);
    EXPECT_FLOAT_EQ(house.Get<CanvasGroup>("Player/Hud/Instructions").alpha, 1.0f);
    // Without its template no main notification is created, while the small one, which does not
    // need it, is listed.
    EXPECT_TRUE(notes.mainNotiffs.empty());
    EXPECT_EQ(notes.smaalNotif.size(), 1u);
    EXPECT_TRUE(house.log().ContainsInfo("Notification: Door Unlocked")) << "the message still reaches the log";
}

}  // namespace
}  // namespace hb::test
