/*
 * Plays the combat rules through the real player: arming, weapon changes, rate of fire, reloads,
 * shots, noise, melee and the take-down probe. A test hands CombatScenario a script of timed
 * input, runs frames up to a chosen moment and reads the weapons manager, the state flags, the
 * animator or the doubles. Objects placed by hand need Physics::SyncTransforms before the next
 * query sees them. The ShotTest cases share a set-up that stops just before the trigger is pulled,
 * which leaves time to place the dummy.
 */
#include "combat/MeleeWeapon.h"
#include "combat/WeaponInput.h"
#include "controller/Inventory.h"
#include "controller/Statics.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/combat/CombatScenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kPlayerLayer = 8;
// Fire2 goes down at 0.1 s and is not released, so the player is already aiming when the scripts
// press Fire1 about a second later.
constexpr const char* kAim = "0.1 press Fire2\n";

// Keeps the slot order, so a comparison with ElementsAre also checks which slot a weapon sits in.
std::vector<std::string> Ids(const WeaponsManager& weapons) {
    std::vector<std::string> ids;
    for (const auto& weapon : weapons.m_weapons) ids.push_back(weapon->weaponActual->id);
    return ids;
}

TEST(PlayerArmingTest, TheLevelsWeaponsHangInTheRightHandAndTheFirstIsHeldWithItsGrip) {
    CombatScenario range("");
    WeaponsManager& weapons = range.weapons();
    ASSERT_THAT(Ids(weapons), ElementsAre("pistol", "rifle", "baton", "takedown"));
    EXPECT_EQ(weapons.curWeapon, weapons.m_weapons[0]);
    EXPECT_EQ(weapons.curretWeaponIndex, 0);
    Transform* hand = range.player().anim->GetBoneTransform(HumanBodyBones::RightHand);
    for (size_t i = 0; i < weapons.m_weapons.size(); ++i) {
        SCOPED_TRACE(weapons.m_weapons[i]->weaponActual->id);
        GameObject& model = *weapons.m_weapons[i]->_instance;
        EXPECT_EQ(model.transform().parent(), hand);
        // All the models exist from the start and only the held one is active; a change switches
        // them on and off.
        EXPECT_EQ(model.activeSelf(), i == 0);
        EXPECT_EQ(model.layer(), kPlayerLayer);
        EXPECT_TRUE(weapons.m_weapons[i]->weaponHook);
    }
    EXPECT_TRUE(dynamic_cast<MeleeWeapon*>(weapons.m_weapons[2]->weaponHook.get()));
    // Each carried weapon is an item of the inventory, one of each.
    ASSERT_TRUE(range.player().inventory);
    std::vector<std::pair<std::string, int>> items;
    for (const auto& item : range.player().inventory->currentItemsList) items.emplace_back(item->itemID, item->amount);
    EXPECT_THAT(items, ElementsAre(std::pair<std::string, int>{"pistol", 1}, std::pair<std::string, int>{"rifle", 1},
                                   std::pair<std::string, int>{"baton", 1}, std::pair<std::string, int>{"takedown", 1}));
    EXPECT_EQ(range.player().anim->GetInteger("gunType"), 1);
    const AnimatorHook& bridge = *range.player().animHook;
    // Without this check two null pointers would compare equal below and a missing grip would
    // pass.
    ASSERT_TRUE(bridge.l_h_target);
    EXPECT_EQ(bridge.l_h_target.get(), weapons.m_weapons[0]->weaponHook->lefhandIK.get());
    // The player's own body never stands in the way of its shots.
    for (Collider* bone : range.player().activeModel->GetComponentsInChildren<Collider>(true))
        EXPECT_EQ(bone->gameObject().layer(), kPlayerLayer) << bone->gameObject().name;
}

TEST(PlayerArmingTest, AnUnknownIdIsLoggedWithItsSceneAndLeftOut) {
    // Installed before the scenario, because the player arms itself inside the scenario's
    // constructor.
    CapturingLogSink log;
    CombatScenario range("", {"pistol", "laser", "rifle"});
    EXPECT_THAT(Ids(range.weapons()), ElementsAre("pistol", "rifle"));
    bool named = false;
    // The id and the quest's place have to stand in the same error line, not just somewhere in the
    // log.
    for (const auto& line : log.lines)
        named = named || (line.level == LogLevel::Error && line.text.find("\"laser\"") != std::string::npos &&
                          line.text.find("Quests/Level0") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST(PlayerArmingTest, ALevelWithoutWeaponsLeavesThePlayerUnableToAimFireReloadOrSwitch) {
    CombatScenario range("0.1 press Fire2\n0.5 press Fire1\n0.6 axis \"Mouse ScrollWheel\" 1\n0.7 key R\n", {});
    // A weapon change would set onReload and last 1.5 s, from 0.6 s to about 2.1 s. At 1.5 s the
    // flag would therefore still be up if the wheel had started one.
    range.game().RunUntil(1.5);
    EXPECT_TRUE(range.weapons().m_weapons.empty());
    EXPECT_FALSE(range.weapons().curWeapon);
    EXPECT_FALSE(range.game().flags().isAiming);
    EXPECT_FALSE(range.game().flags().onReload);
    EXPECT_FALSE(range.player().canTakeDown);
}

TEST(WeaponChangeTest, OnlyTheSingleNextSlotIsTriedSoAnUnownedMiddleWeaponSendsTheChangeBackToTheFirst) {
    // The axis goes back to 0 after 0.05 s so that one turn of the wheel asks for one change. The
    // turns are 2 s apart, longer than the 1.5 s a change takes, so none falls into the change
    // before it.
    CombatScenario range("0.5 axis \"Mouse ScrollWheel\" 1\n0.55 axis \"Mouse ScrollWheel\" 0\n"
                         "2.5 axis \"Mouse ScrollWheel\" 1\n2.55 axis \"Mouse ScrollWheel\" 0\n"
                         "4.5 axis \"Mouse ScrollWheel\" 1\n4.55 axis \"Mouse ScrollWheel\" 0\n",
                         {"pistol", "rifle", "baton"});
    WeaponsManager& weapons = range.weapons();
    // From slot 0 the next slot is 1, which is not owned, so the change ends at slot 0 again. The
    // baton in slot 2 is owned and would be reached if the search went on.
    weapons.m_weapons[1]->weaponActual->hasWeapon = false;
    range.game().RunUntil(0.6);
    EXPECT_EQ(weapons.curretWeaponIndex, 0);
    EXPECT_TRUE(range.game().flags().onReload);  // the change runs even back to the same weapon
    EXPECT_TRUE(weapons.m_weapons[0]->_instance->activeSelf());
    // A second turn gives the same result: the refused slot is not remembered and the next try
    // starts from slot 0 again.
    range.game().RunUntil(2.6);
    EXPECT_EQ(weapons.curWeapon, weapons.m_weapons[0]);

    // Ownership is read when a change is asked for, so the third turn gets through to the rifle
    // without arming the player again.
    weapons.m_weapons[1]->weaponActual->hasWeapon = true;
    range.game().RunUntil(4.6);
    EXPECT_EQ(weapons.curWeapon, weapons.m_weapons[1]);
    EXPECT_FALSE(weapons.m_weapons[0]->_instance->activeSelf());
    EXPECT_TRUE(weapons.m_weapons[1]->_instance->activeSelf());
    EXPECT_EQ(range.player().anim->GetInteger("gunType"), weapons.m_weapons[1]->weaponActual->weaponType);
    EXPECT_EQ(range.player().animHook->l_h_target.get(), weapons.m_weapons[1]->weaponHook->lefhandIK.get());
}

TEST(WeaponChangeTest, ANextSlotThatIsNotOwnedSendsTheChangeToSlotZeroFromAnySlot) {
    // From the rifle (slot 1) the next slot, the baton, is not owned: the change goes to the
    // pistol in slot 0, neither staying with the rifle nor skipping on to the take-down.
    CombatScenario range("0.5 axis \"Mouse ScrollWheel\" 1\n0.55 axis \"Mouse ScrollWheel\" 0\n"
                         "2.5 axis \"Mouse ScrollWheel\" 1\n2.55 axis \"Mouse ScrollWheel\" 0\n");
    WeaponsManager& weapons = range.weapons();
    weapons.m_weapons[2]->weaponActual->hasWeapon = false;
    range.game().RunUntil(0.6);
    ASSERT_EQ(weapons.curretWeaponIndex, 1);
    range.game().RunUntil(2.6);
    EXPECT_EQ(weapons.curretWeaponIndex, 0);
    EXPECT_EQ(weapons.curWeapon, weapons.m_weapons[0]);
    EXPECT_TRUE(weapons.m_weapons[0]->_instance->activeSelf());
    EXPECT_FALSE(weapons.m_weapons[1]->_instance->activeSelf());
}

TEST(WeaponChangeTest, NoAttackDuringTheOneAndAHalfSecondsOfAChange) {
    CombatScenario range(std::string(kAim) + "1.0 axis \"Mouse ScrollWheel\" 1\n1.05 axis \"Mouse ScrollWheel\" 0\n"
                                             "1.1 press Fire1\n",
                         {"pistol", "rifle"});
    // Stops after the change has begun and before Fire1 goes down at 1.1 s. The trigger then stays
    // down, so the rifle fires as soon as the change allows it.
    range.game().RunUntil(1.05);
    ASSERT_EQ(range.weapons().curretWeaponIndex, 1);
    double changed = range.game().runtime().clock().unscaledTime;
    int magazine = range.held().curAmmo;
    while (range.held().curAmmo == magazine && range.game().runtime().clock().unscaledTime < 4.0) range.game().Frames(1);
    // The loop above gives up at 4.0 s. A rifle that never fires then leaves a gap of nearly 3 s
    // and fails the upper bound instead of hanging the test.
    double firstShot = range.game().runtime().clock().unscaledTime;
    EXPECT_GE(firstShot - changed, 1.5);
    EXPECT_LT(firstShot - changed, 1.7);
}

TEST(RateOfFireTest, HoldingFireAttacksAtOnceAndThenEveryWholeFrameThatReachesTheRate) {
    // 0.1 s between rifle rounds at 31 frames a second: 0.032, 0.065, 0.097 fall short, the
    // fourth frame fires.
    CombatScenario range(std::string(kAim) + "1.0 press Fire1\n", {"rifle"});
    range.game().RunUntil(0.99);
    std::vector<int> gaps;
    range.FramesUntilAmmoChanges(5);  // the first round goes at once
    // Each gap is counted in frames from one round to the next. A round that does not come within
    // 10 frames shows up in the list as -1.
    for (int shot = 0; shot < 4; ++shot) gaps.push_back(range.FramesUntilAmmoChanges(10));
    EXPECT_THAT(gaps, ElementsAre(4, 4, 4, 4));
}

TEST(ReloadTest, TheLastRoundStartsAReloadThatRefillsOnceTheAnimationHasNearlyFinished) {
    CombatScenario range(std::string(kAim) + "1.0 press Fire1\n", {"pistol"});
    range.game().RunUntil(0.9);
    RuntimeWeapon& pistol = range.held();
    // One round left, so a single shot empties the magazine and the reload has to start without
    // the R key.
    pistol.curAmmo = 1;
    pistol.carryingAmmo = 50;
    range.FramesUntilAmmoChanges(5);
    ASSERT_EQ(pistol.curAmmo, 0);
    EXPECT_TRUE(range.game().flags().onReload);
    EXPECT_TRUE(range.player().animHook->disable_m_h);
    double started = range.game().runtime().clock().time;
    float lastSeen = 0.0f;  // what the reload reads: the layer as the previous frame's animation left it
    while (range.game().flags().onReload && range.game().runtime().clock().time < started + 5.0) {
        // Sampled before the frame runs, so when the loop ends this holds the value that the
        // finishing frame acted on. The time limit in the loop condition keeps a reload that never
        // ends from hanging the test.
        lastSeen = range.player().anim->GetCurrentAnimatorStateInfo(1).normalizedTime;
        range.game().Frames(1);
    }
    EXPECT_GT(lastSeen, 0.9f);
    EXPECT_GT(range.game().runtime().clock().time - started, 1.0);  // the reload clip lasts 1.5 s
    // The empty magazine takes 12 rounds from the reserve, and 50 - 12 leaves 38.
    EXPECT_EQ(pistol.curAmmo, 12);
    EXPECT_EQ(pistol.carryingAmmo, 38);
    EXPECT_FALSE(range.player().animHook->disable_m_h);
}

TEST(ReloadTest, AReloadRequestTopsUpFromTheReserveOrOnlySaysOutOfAmmo) {
    struct Case {
        const char* name;
        int magazine, reserve;
        bool reloads;
        int magazineAfter, reserveAfter;
    };
    // The pistol's magazine holds 12. With 5 + 4 the whole reserve goes in and gives 9 and 0; with
    // 2 loaded, 10 of the 20 go in and leave 12 and 10. A magazine of exactly 12 starts no reload
    // but still logs the message, while one above 12 does neither.
    const Case cases[] = {
        {"small reserve goes in whole", 5, 4, true, 9, 0},
        {"tops up to a full magazine", 2, 20, true, 12, 10},
        {"full magazine", 12, 20, false, 12, 20},
        {"empty reserve", 3, 0, false, 3, 0},
        {"overfull magazine stays silent", 14, 20, false, 14, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatScenario range("0.5 key R\n", {"pistol"});
        range.held().curAmmo = c.magazine;
        range.held().carryingAmmo = c.reserve;
        // Created after the scenario, so lines logged while the range loads are not searched for
        // the message.
        CapturingLogSink log;
        range.game().RunUntil(0.6);
        // Read shortly after R at 0.5 s, while a reload would still be running. The counts are
        // read at 3.0 s, well after the 1.5 s clip has ended.
        EXPECT_EQ(range.game().flags().onReload, c.reloads);
        range.game().RunUntil(3.0);
        EXPECT_EQ(range.held().curAmmo, c.magazineAfter);
        EXPECT_EQ(range.held().carryingAmmo, c.reserveAfter);
        bool silent = c.magazine > 12;
        EXPECT_EQ(log.ContainsInfo("out of ammo"), !c.reloads && !silent);
    }
}

// A test calls Aim first, which leaves the game at 0.95 s with the trigger due at 1.0 s. It then
// places the dummy and lets FramesUntilAmmoChanges(5), about 0.16 s, run over the shot.
class ShotTest : public ::testing::Test {
protected:
    void Aim(int startingHealth, std::vector<std::string> weapons = {"pistol"}) {
        // Assigning straight away would build the new game while the old one is still alive,
        // because the old one is freed only after make_unique returns.
        range.reset();  // one game at a time
        range = std::make_unique<CombatScenario>(std::string(kAim) + "1.0 press Fire1\n", std::move(weapons));
        // The scenario's constructor has already run the frame in which scene start sets the
        // current health, so this value is not overwritten.
        range->dummyHealth().SetCurrentHealth(startingHealth);
        range->game().RunUntil(0.95);
        WeaponHook::OnHeadShot().Subscribe(this, [this] { ++headShots; });
    }
    // The event is reached through a static function and the handler captures this, so a
    // subscription left behind could be called after the fixture is gone.
    void TearDown() override { WeaponHook::OnHeadShot().Unsubscribe(this); }

    std::unique_ptr<CombatScenario> range;
    int headShots = 0;
};

TEST_F(ShotTest, AHeadHitDealsBodyThenHeadDamageAndRaisesTheHeadShotOnce) {
    Aim(200);
    range->PutDummyInSights(Vec3(0.0f, 1.78f, 0.0f));
    range->FramesUntilAmmoChanges(5);
    // One shot at the head deals 25 for the body and then 100 for the head, which leaves 75, so
    // the dummy lives and records no death.
    EXPECT_EQ(range->dummyHealth().CurrentHealth(), 200 - 25 - 100);
    EXPECT_EQ(headShots, 1);
    EXPECT_TRUE(range->dummyKiller().deaths.empty());
}

TEST_F(ShotTest, TheKindOfDeathIsTheHitThatKilled) {
    struct Case {
        const char* name;
        int health;
        Vec3 aimedAt;
        DeathBy expected;
        int headShots;
    };
    // With 100 health the body damage leaves 75 and the head damage then kills, so the kind is
    // headShot. With 20 the body damage already gives -5 and the death is a bodyShot, yet the head
    // shot event is still raised once.
    const Case cases[] = {
        {"head shot on a living target", 100, Vec3(0.0f, 1.78f, 0.0f), DeathBy::headShot, 1},
        {"body damage already lethal on the head", 20, Vec3(0.0f, 1.78f, 0.0f), DeathBy::bodyShot, 1},
        {"body hit", 20, Vec3(0.0f, 0.8f, 0.0f), DeathBy::bodyShot, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headShots = 0;
        Aim(c.health);
        range->PutDummyInSights(c.aimedAt);
        range->FramesUntilAmmoChanges(5);
        EXPECT_THAT(range->dummyKiller().deaths, ElementsAre(c.expected));
        EXPECT_EQ(headShots, c.headShots);
        // Aim subscribes again in the next pass, so this pass's subscription is taken off first to
        // keep the count at one per head shot.
        WeaponHook::OnHeadShot().Unsubscribe(this);
    }
}

TEST_F(ShotTest, ABodyHitPushesTheBodyAwayFromTheShooterAndAShotAtTheDeadChangesNothing) {
    Aim(1000);
    range->PutDummyInSights(Vec3(0.0f, 0.8f, 0.0f));
    Vec3 direction = range->AimRay().direction;
    range->FramesUntilAmmoChanges(5);
    Vec3 velocity = range->dummy().GetComponent<Rigidbody>()->velocity();
    // A speed near 30 with more than 29 of it along the ray means the push goes almost wholly in
    // the direction of the shot.
    EXPECT_NEAR(glm::length(velocity), 30.0f, 0.5f);
    EXPECT_GT(glm::dot(velocity, direction), 29.0f);

    range->dummyHealth().isDead = true;
    range->dummy().GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f));
    range->PutDummyInSights(Vec3(0.0f, 1.78f, 0.0f));
    int health = range->dummyHealth().CurrentHealth();
    headShots = 0;
    range->game().RunUntil(1.5);  // the pistol fires on the press only: release and press again
    EXPECT_EQ(range->dummyHealth().CurrentHealth(), health);
}

TEST_F(ShotTest, AShotThroughThePlayersOwnBodyGoesOnToWhatLiesBeyond) {
    Aim(1000);
    // The camera straight behind the player's back: the shot's ray crosses his own body.
    range->game().rig().values->aimX = 0.0f;
    // Lets the camera take up the new offset before PutDummyInSights reads the aiming ray;
    // otherwise the dummy would be placed on the old one.
    range->game().Frames(1);
    range->PutDummyInSights(Vec3(0.0f, 0.8f, 0.0f));
    range->FramesUntilAmmoChanges(5);
    EXPECT_EQ(range->dummyHealth().CurrentHealth(), 1000 - 25);
    // The player has a Health of his own, so a shot stopped by his body would show here.
    EXPECT_EQ(range->player().GetComponent<Health>()->CurrentHealth(), 100);
}

TEST_F(ShotTest, NoiseSendsGuardsNearTheWeaponOrTheImpactTowardsThePlayer) {
    Aim(1000);
    // The dummy is put 30 m away instead of 8 so that the noise at the weapon and the noise at the
    // impact cover separate places.
    Vec3 impact = range->PutDummyInSights(Vec3(0.0f, 0.8f, 0.0f), 30.0f);
    Vec3 player = range->player().transform().position();
    AlertableDouble& nearImpact = range->Listener("NearImpact", impact + Vec3(3.0f, 0.0f, 0.0f));
    // About 11.2 m from the player, so the noise at the weapon reaches much further than the one
    // at the impact. FarAway stands about 13.4 m from the impact and hears neither.
    AlertableDouble& nearGun = range->Listener("NearGun", player + Vec3(-10.0f, 1.0f, 5.0f));
    AlertableDouble& farAway = range->Listener("FarAway", impact + Vec3(6.0f, 0.0f, -12.0f));
    // A guard with two colliders in the sphere hears the shot once per collider.
    AlertableDouble& twoColliders = range->Listener("TwoColliders", impact + Vec3(-2.0f, 0.0f, 0.0f));
    // The arm has no double of its own: its collider counts for the guard above it in the
    // hierarchy, which makes two alerts for TwoColliders.
    GameObject& arm = range->game().runtime().scene().CreateObject("Arm", &twoColliders.transform());
    arm.transform().SetLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
    arm.AddComponent<SphereCollider>()->radius = 0.1f;
    Physics::SyncTransforms();
    range->FramesUntilAmmoChanges(5);
    // Guards are sent to where the player stands, not to where the noise was, so listeners at both
    // places expect the same position.
    Vec3 at = range->player().transform().position();
    EXPECT_THAT(twoColliders.alerts, ElementsAre(at, at));
    EXPECT_THAT(nearImpact.alerts, ElementsAre(at));
    EXPECT_THAT(nearGun.alerts, ElementsAre(at));
    EXPECT_TRUE(farAway.alerts.empty());
}

// The noise asks only the colliders that have a guard, from a list it takes again when the scene
// changes: what joined, moved under a guard or left since the last noise counts as it stands now.
TEST_F(ShotTest, NoiseHearsEachGuardColliderInTheSphereAsTheSceneStandsNow) {
    Aim(1000);
    Scene& scene = range->game().runtime().scene();
    WeaponHook& hook = *range->held().weaponHook;
    WeaponInput input;
    input.shootLayer = Statics::Instance().shootLayer;
    // Deliberately unlike the noise's centre, so the alerts show that guards are sent to
    // input.position.
    input.position = Vec3(1.0f, 2.0f, 3.0f);
    const Vec3 noise = range->player().transform().position() + Vec3(0.0f, 0.0f, 40.0f);
    AlertableDouble& leaving = range->Listener("Leaving", noise + Vec3(1.0f, 0.0f, 0.0f));
    // Only a hand in the sphere, the guard's own collider out of it.
    AlertableDouble& reaching = range->Listener("Reaching", noise + Vec3(0.0f, 0.0f, 4.5f));
    GameObject& hand = scene.CreateObject("Hand", &reaching.transform());
    // The hand begins 3.4 m from the noise and the guard's own collider 4.3 m. The impact radius
    // has to lie between the two for this guard to hear exactly once.
    hand.transform().SetPosition(noise + Vec3(0.0f, 0.0f, 3.5f));
    hand.AddComponent<SphereCollider>()->radius = 0.1f;
    AlertableDouble& hidden = range->Listener("OffTheShootMask", noise + Vec3(-1.0f, 0.0f, 0.0f));
    // Only 1 m from the noise, so the layer alone keeps this guard from hearing it.
    hidden.gameObject().SetLayer(GameLayers::kIgnoreRaycast);
    Physics::SyncTransforms();
    hook.MakeNoise(WeaponHook::kImpactNoiseRadius, noise, input);
    EXPECT_THAT(leaving.alerts, ElementsAre(input.position));
    EXPECT_THAT(reaching.alerts, ElementsAre(input.position));
    EXPECT_TRUE(hidden.alerts.empty());

    AlertableDouble& joining = range->Listener("Joining", noise + Vec3(0.0f, 0.0f, -1.0f));
    // Inside the sphere but under no guard, so the second noise gives Joining one alert, from its
    // own collider.
    GameObject& stray = scene.CreateObject("Stray");
    stray.transform().SetPosition(noise + Vec3(0.0f, 1.0f, -1.0f));
    stray.AddComponent<SphereCollider>()->radius = 0.2f;
    Physics::SyncTransforms();
    hook.MakeNoise(WeaponHook::kImpactNoiseRadius, noise, input);
    EXPECT_THAT(joining.alerts, ElementsAre(input.position));
    // From now on the stray collider belongs to Joining. The third noise reaches it through both
    // colliders, which makes 1 + 2 = 3 alerts.
    stray.transform().SetParent(&joining.transform());
    // The object is not freed at once: leaving.alerts is still read below, before another frame
    // runs.
    scene.Destroy(leaving);
    hook.MakeNoise(WeaponHook::kImpactNoiseRadius, noise, input);
    EXPECT_THAT(joining.alerts, ElementsAre(input.position, input.position, input.position));
    EXPECT_EQ(leaving.alerts.size(), 2u);  // not the third time: it was on its way out
    EXPECT_EQ(reaching.alerts.size(), 3u);
}

TEST(MeleeTest, AStrikeHoldsThePlayerAndDamagesOncePerSwing) {
    // Fire1 is released at 1.1 s, so one swing is all that is asked for in the time up to 3.0 s.
    CombatScenario range(std::string(kAim) + "1.0 press Fire1\n1.1 release Fire1\n", {"baton"});
    range.game().RunUntil(0.95);
    // The strike comes down in front: the dummy stands there, the blow meets its body and its
    // head, two colliders of one Health.
    Transform& body = range.player().transform();
    range.dummy().transform().SetPosition(body.position() + body.forward() * 0.9f);
    // A guard further off whose perception volume the swing passes through is not struck.
    GameObject& watcher = range.game().runtime().scene().CreateObject("Watcher");
    watcher.transform().SetPosition(body.position() + body.right() * 4.0f);
    // With a controller and a Health the watcher could be hurt, so its unchanged health at the end
    // says something about the blow.
    watcher.AddComponent<KillableDouble>();
    Health& watcherHealth = *watcher.AddComponent<Health>();
    watcher.AddComponent<Rigidbody>()->SetKinematic(true);
    auto& perception = *watcher.AddComponent<SphereCollider>();
    perception.isTrigger = true;
    // At 4 m away a radius of 4.5 m takes in the player himself, so the swing is bound to pass
    // through this trigger.
    perception.radius = 4.5f;
    Physics::SyncTransforms();
    range.game().RunUntil(1.05);
    EXPECT_TRUE(range.game().flags().isInteracting);
    EXPECT_TRUE(range.player().animHook->disable_m_h);
    range.game().RunUntil(3.0);
    EXPECT_FALSE(range.game().flags().isInteracting);
    // The blow touches two colliders of the same Health but is taken off once; a second helping
    // would leave less than 60.
    EXPECT_EQ(range.dummyHealth().CurrentHealth(), 60);
    EXPECT_EQ(watcherHealth.CurrentHealth(), 100);
    // The hand IK stays off until the next change or reload.
    EXPECT_TRUE(range.player().animHook->disable_m_h);
    auto* baton = dynamic_cast<MeleeWeapon*>(range.held().weaponHook.get());
    ASSERT_TRUE(baton);
    // The striking collider is off again after the swing, so a baton merely carried does not hit
    // what it touches.
    EXPECT_FALSE(baton->meleeCollider->enabled());
}

TEST(TakeDownProbeTest, OnlyTheTakeDownWeaponRightBehindAGuardInReachCanTakeItDown) {
    struct Case {
        const char* name;
        const char* weapon;
        float distance;
        float guardTurn;  // degrees away from facing straight away from the player
        bool expected;
        bool inDoorway = false;  // the guard stands in a door's use volume
    };
    // The angle has to stay below 60 degrees: 59 passes and 60 does not. The doorway row puts a
    // trigger volume round the guard, which must not hide it from the probe.
    const Case cases[] = {
        {"behind, in reach", "takedown", 1.0f, 0.0f, true},
        {"a firearm", "pistol", 1.0f, 0.0f, false},
        {"turned 59 degrees", "takedown", 1.0f, 59.0f, true},
        {"turned 60 degrees", "takedown", 1.0f, 60.0f, false},
        {"out of reach", "takedown", 1.9f, 0.0f, false},
        {"in a doorway", "takedown", 1.0f, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatScenario range("", {c.weapon});
        Transform& player = range.player().transform();
        GameObject& guard = range.game().runtime().scene().CreateObject("Guard");
        // The extra 0.3 is the capsule's radius, so distance is measured to the guard's near side
        // and not to its centre.
        guard.transform().SetPosition(player.position() + player.forward() * (c.distance + 0.3f));
        // With a turn of 0 the guard looks the same way as the player and so has its back to him.
        guard.transform().SetRotation(Rotation::LookRotation(player.forward()) * Rotation::Euler(0.0f, c.guardTurn, 0.0f));
        auto* collider = guard.AddComponent<CapsuleCollider>();
        collider->center = Vec3(0.0f, 0.8f, 0.0f);
        collider->height = 1.8f;
        collider->radius = 0.3f;
        auto& target = *guard.AddComponent<TakeDownTargetDouble>();
        if (c.inDoorway) {
            GameObject& doorway = range.game().runtime().scene().CreateObject("DoorVolume");
            doorway.SetLayer(GameLayers::kIgnoreRaycast);
            doorway.transform().SetPosition(guard.transform().position());
            auto* volume = doorway.AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = Vec3(1.4f, 2.2f, 4.4f);
        }
        Physics::SyncTransforms();
        range.game().Frames(2);
        EXPECT_EQ(range.player().canTakeDown, c.expected);
        // The guard is remembered whenever it is in reach, even with a firearm in hand or at too
        // wide an angle; those two only keep canTakeDown false. The 1.5 merely separates the
        // table's distances of 1.0 and 1.9.
        EXPECT_EQ(range.weapons().takeDownEnemy.get() == &target, c.distance < 1.5f);
    }
}

}  // namespace
}  // namespace hb::test
