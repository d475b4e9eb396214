/*
 * Loads a weapon registry in which one entry is good and five are broken, then checks what was
 * kept and what was logged. A broken weapon does not make the whole load fail: the registry still
 * comes back, with one error line per broken file.
 */
#include "combat/ResourecesManager.h"
#include "combat/Weapon.h"
#include "engine/data/AssetDatabase.h"
#include "engine/log/CapturingLogSink.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Each broken weapon is named with its file and place, and the registry keeps the good one.
TEST(WeaponAssetTest, ABrokenWeaponIsReportedWithItsFileAndPlaceAndLeftOutOfTheRegistry) {
    AssetDatabase assets(Fixture("combat"));
    // Has to exist before the load, because the errors are logged while the registry is being
    // read.
    CapturingLogSink log;
    std::string error;
    auto registry = assets.Load<ResourecesManager>("weapons/Registry.json", error);
    ASSERT_TRUE(registry) << error;
    ASSERT_EQ(registry->all_weapons.size(), 1u);
    EXPECT_EQ(registry->all_weapons[0]->id, "good");

    // Pairs of file and place within it. Log line i is compared with pair i, so the order here has
    // to match the order in which the load reports the files.
    const std::pair<const char*, const char*> expected[] = {
        {"weapons/NegativeRate.json", "/fireRate"},     {"weapons/NegativeDamage.json", "/gunDamage"},
        {"weapons/MissingMagazine.json", "ammoPerMag"}, {"weapons/NoHook.json", "/modelPrefab"},
        {"weapons/NoModel.json", "weapons/Missing.json"},
    };
    ASSERT_EQ(log.lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(log.lines[i].level, LogLevel::Error);
        EXPECT_THAT(log.lines[i].text, ::testing::HasSubstr(expected[i].first));
        EXPECT_THAT(log.lines[i].text, ::testing::HasSubstr(expected[i].second));
    }
}

}  // namespace
}  // namespace hb::test
