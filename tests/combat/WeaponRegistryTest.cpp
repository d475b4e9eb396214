/*
 * Tests the weapon registry, which finds weapon definitions by id and hands out carried copies
 * with their own ammunition. Registry.json is loaded through an asset database, Init then builds
 * the dictionary from id to index, and GetWeapon goes from id to definition. WeaponToRuntimeWeapon
 * turns a definition into a carried weapon and adds it to runtime_Weapons, which a later Init
 * empties. Further tests cover the defaults of a new Weapon, its recoil curves and the shipped
 * weapon files.
 */
#include "combat/ResourecesManager.h"
#include "combat/RuntimeReferences.h"
#include "combat/Weapon.h"
#include "engine/data/AssetDatabase.h"
#include "engine/log/CapturingLogSink.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

class WeaponRegistryTest : public ::testing::Test {
protected:
    // Returns the registry as loaded; the tests call Init themselves before they look anything up.
    // A failed load is recorded but still returned as null, since a fatal assertion needs a void
    // function.
    std::shared_ptr<ResourecesManager> Registry() {
        std::string error;
        auto registry = assets.Load<ResourecesManager>("weapons/Registry.json", error);
        EXPECT_TRUE(registry) << error;
        return registry;
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // database.
    AssetDatabase assets{Fixture("controller")};
};

TEST_F(WeaponRegistryTest, LookupsFindTheLowestIndexOfAnIdAndNothingForAnUnknownOne) {
    auto registry = Registry();
    registry->Init();
    ASSERT_EQ(registry->all_weapons.size(), 4u);
    EXPECT_EQ(registry->GetWeapon("rifle"), registry->all_weapons[1]);
    // The dictionary holds positions in all_weapons, not weapons, so reordering that list changes
    // what a stored index refers to.
    EXPECT_EQ(registry->weaponDictionary.at("rifle"), 1);
    EXPECT_EQ(registry->GetWeapon("knife")->weaponType, Weapon::kTakeDownType);
    EXPECT_EQ(registry->GetWeapon("shotgun"), nullptr);
    EXPECT_EQ(registry->GetWeapon(""), nullptr);
}

TEST_F(WeaponRegistryTest, ACarriedWeaponStartsWithAFullMagazineAndTheWholeReserve) {
    auto registry = Registry();
    registry->Init();
    auto rifle = registry->GetWeapon("rifle");
    // The two amounts are made different to show which one counts: the carried reserve comes from
    // maxAmmo (160), not from ammoCarrying (7). The magazine is filled from ammoPerMag.
    rifle->ammoCarrying = 7;
    rifle->maxAmmo = 160;
    auto carried = registry->runtime->WeaponToRuntimeWeapon(rifle);
    EXPECT_EQ(carried->curAmmo, 30);
    EXPECT_EQ(carried->carryingAmmo, 160);
    EXPECT_EQ(carried->ammoPerMag, 30);
    // The carried weapon points back to the shared definition and has no _instance yet.
    EXPECT_EQ(carried->weaponActual, rifle);
    EXPECT_FALSE(carried->_instance);
    ASSERT_EQ(registry->runtime->runtime_Weapons.size(), 1u);
    EXPECT_EQ(registry->runtime->runtime_Weapons[0], carried);

    // Installed just before the null call, so the single line counted below is the one that call
    // logs. Null gives null back and adds nothing to the list.
    CapturingLogSink log;
    EXPECT_EQ(registry->runtime->WeaponToRuntimeWeapon(nullptr), nullptr);
    EXPECT_EQ(registry->runtime->runtime_Weapons.size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(WeaponRegistryTest, ASecondInitKeepsTheDictionaryAndEmptiesTheCarriedList) {
    auto registry = Registry();
    registry->Init();
    // A copy, not a reference; otherwise the comparison after the second Init would compare the
    // dictionary with itself.
    auto kept = registry->weaponDictionary;
    registry->runtime->WeaponToRuntimeWeapon(registry->GetWeapon("pistol"));
    // An id that appears later under an earlier index keeps the index it got first.
    std::swap(registry->all_weapons[0], registry->all_weapons[3]);
    // A dictionary rebuilt from the swapped list would give the moved ids new indices. Init leaves
    // existing entries alone but does clear the carried pistol.
    registry->Init();
    EXPECT_EQ(registry->weaponDictionary, kept);
    EXPECT_TRUE(registry->runtime->runtime_Weapons.empty());
}

TEST_F(WeaponRegistryTest, RemovingACarriedWeaponTakesItOffTheList) {
    auto registry = Registry();
    registry->Init();
    auto first = registry->runtime->WeaponToRuntimeWeapon(registry->GetWeapon("pistol"));
    auto second = registry->runtime->WeaponToRuntimeWeapon(registry->GetWeapon("knife"));
    registry->runtime->RemoveRuntimeWeapon(first);
    // Removing a weapon that is no longer on the list does nothing; in particular it must not take
    // the knife off instead.
    registry->runtime->RemoveRuntimeWeapon(first);
    ASSERT_EQ(registry->runtime->runtime_Weapons.size(), 1u);
    EXPECT_EQ(registry->runtime->runtime_Weapons[0], second);
}

TEST_F(WeaponRegistryTest, ANewDefinitionHasTheCreationDefaults) {
    // Made directly, with no file read, so these are the values a field has before a weapon file
    // sets it.
    Weapon weapon;
    EXPECT_EQ(weapon.id, "");
    EXPECT_FLOAT_EQ(weapon.fireRate, 0.1f);
    EXPECT_FLOAT_EQ(weapon.gunFov, 45.0f);
    EXPECT_EQ(weapon.gunDamage, 10);
    EXPECT_EQ(weapon.ammoCarrying, 50);
    EXPECT_EQ(weapon.maxAmmo, 160);
    EXPECT_EQ(weapon.ammoPerMag, 0);
    EXPECT_EQ(weapon.weaponType, 0);
    EXPECT_FALSE(weapon.hasWeapon || weapon.autoGun || weapon.hasScope);
    EXPECT_TRUE(weapon.aimable);
}

TEST_F(WeaponRegistryTest, RecoilCurvesInterpolateAndHoldTheirEnds) {
    std::string error;
    auto pistol = assets.Load<Weapon>("weapons/Pistol.json", error);
    ASSERT_TRUE(pistol) << error;
    // Times before the first key take the first value and times after the last key take the last
    // one, so 1.0 and 3.0 both give -0.02. A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(pistol->recoilX.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(pistol->recoilX.Evaluate(0.25f), -0.05f);
    EXPECT_FLOAT_EQ(pistol->recoilX.Evaluate(1.0f), -0.02f);
    EXPECT_FLOAT_EQ(pistol->recoilX.Evaluate(3.0f), -0.02f);
    EXPECT_FLOAT_EQ(RecoilCurve{}.Evaluate(0.5f), 0.0f);
}

// One bad curve makes the whole weapon fail to load. The place counts keys from zero, so
// /recoilX/2 is the third key. Just the file and place are matched, which leaves the wording free
// to change.
TEST_F(WeaponRegistryTest, ACurveOutOfOrderIsAnErrorNamingTheFileAndPlace) {
    std::string error;
    EXPECT_FALSE(assets.Load<Weapon>("weapons/BadCurve.json", error));
    EXPECT_NE(error.find("weapons/BadCurve.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/recoilX/2"), std::string::npos) << error;
}

TEST(ShippedWeaponsTest, ThePistolTheRifleAndTheTakeDownWeaponAreFoundById) {
    // Uses the database's default root instead of the fixture's, so this test reads the weapons
    // the game ships with.
    AssetDatabase shipped;
    std::string error;
    auto registry = shipped.Load<ResourecesManager>("weapons/Resources.json", error);
    ASSERT_TRUE(registry) << error;
    registry->Init();
    for (const char* id : {"pistol", "rifle", "takedown"}) {
        auto weapon = registry->GetWeapon(id);
        // Fatal, because the lines after it dereference the weapon; the id in the message tells
        // which pass of the loop failed.
        ASSERT_TRUE(weapon) << id;
        EXPECT_TRUE(weapon->m_h_IK) << id;
        EXPECT_EQ(weapon->id, id);
    }
    EXPECT_EQ(registry->GetWeapon("takedown")->weaponType, Weapon::kTakeDownType);
    EXPECT_FALSE(registry->GetWeapon("takedown")->aimable);
    EXPECT_TRUE(registry->GetWeapon("rifle")->autoGun);
    // The sign matters here and not the amount: shortly into the recoil the pistol's recoilY curve
    // must be below zero.
    EXPECT_LT(registry->GetWeapon("pistol")->recoilY.Evaluate(0.15f), 0.0f);
}

}  // namespace
}  // namespace hb::test
