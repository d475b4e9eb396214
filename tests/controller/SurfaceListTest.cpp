/*
 * Checks how a surface list loaded from JSON turns a physics material into its index, and how a
 * malformed list is reported. The lookup goes by object identity, so it relies on the asset
 * database handing out one shared object per file.
 */
#include "combat/GlobalMaterial.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(SurfaceListTest, ASurfaceKindIsItsPlaceInTheListAndAnythingElseIsKindZero) {
    AssetDatabase assets(Fixture("actions"));
    std::string error;
    auto surfaces = assets.Load<GlobalMaterial>("surfaces/Good.json", error);
    ASSERT_TRUE(surfaces) << error;
    auto mud = assets.Load<PhysicMaterial>("surfaces/Mud.json", error);
    ASSERT_TRUE(mud) << error;
    // Kind 0 is also the answer for an unknown material, so only an entry further down the list,
    // such as this one, proves that a match was found.
    EXPECT_EQ(surfaces->SurfaceIndex(mud.get()), 1) << "the same file is the same material";
    PhysicMaterial lookalike;
    lookalike.dynamicFriction = mud->dynamicFriction;
    EXPECT_EQ(surfaces->SurfaceIndex(&lookalike), 0) << "materials compare by identity";
    EXPECT_EQ(surfaces->SurfaceIndex(nullptr), 0);
}

TEST(SurfaceListTest, ABadListIsAnErrorNamingTheFileAndThePlace) {
    struct Case {
        const char* file;
        const char* place;
    };
    // A bad entry is reported at its own index, while a value that is no list at all is reported
    // at the field.
    for (const Case& c : {Case{"surfaces/MissingEntry.json", "/physicsMaterials/1"},
                          Case{"surfaces/WrongKind.json", "/physicsMaterials/1"},
                          Case{"surfaces/NotAList.json", "/physicsMaterials"}}) {
        SCOPED_TRACE(c.file);
        AssetDatabase assets(Fixture("actions"));
        std::string error;
        EXPECT_FALSE(assets.Load<GlobalMaterial>(c.file, error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hb::test
