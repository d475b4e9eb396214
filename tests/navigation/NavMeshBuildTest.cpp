/*
 * Builds navigation meshes and checks which places can be stood on and which are joined. The first
 * tests hand bare geometry to the builder and look at its raw result, while the later ones put
 * colliders or settings into a scene and go through the navigation system. Whether a collider was
 * counted is mostly seen from outside: a wall across the whole floor makes its two sides
 * unreachable from each other exactly when it is part of the mesh.
 */
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/navigation/NavigationFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace hb::test {
namespace {

using ::testing::HasSubstr;

NavMeshGeometry Floor(float half) {
    NavMeshGeometry geometry;
    // The box is centred a quarter metre down with a half height of 0.25, so its top lies at y 0.
    // Floor(5) is 10 m square.
    geometry.AddBox({0.0f, -0.25f, 0.0f}, kIdentity, {half, 0.25f, half});
    return geometry;
}

TEST(NavMeshBuilderTest, EveryPolygonIsFlaggedSoTheDefaultFilterPassesIt) {
    NavMeshBuildResult built = NavMeshBuilder::Build(Floor(5.0f), NavMeshSettings{});
    ASSERT_TRUE(built.ok()) << built.error;
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Load(built.data, error)) << error;
    ASSERT_GT(mesh.polygonCount(), 0);

    const dtNavMesh* detour = mesh.detour();
    const dtMeshTile* tile = detour->getTile(0);
    // Detour's default filter accepts a polygon only if it shares a flag with the filter's mask,
    // so one left with flags 0 would be invisible to every query that uses it.
    for (int i = 0; i < tile->header->polyCount; ++i) EXPECT_EQ(tile->polys[i].flags, kNavFlagWalk);
    dtQueryFilter defaultFilter;
    dtPolyRef polygon = 0;
    float centre[3] = {0, 0, 0}, extents[3] = {1, 1, 1}, nearest[3];
    mesh.query()->findNearestPoly(centre, extents, &defaultFilter, &polygon, nearest);
    // A reference of 0 is Detour's way of saying that no polygon was found in the search box.
    EXPECT_NE(polygon, 0u);
}

TEST(NavMeshBuilderTest, GeometryThatCannotBeBuiltGetsAnErrorAndNoData) {
    struct Case {
        const char* name;
        NavMeshGeometry geometry;
        NavMeshSettings settings;
        const char* error;
    };
    NavMeshGeometry notFinite = Floor(5.0f);
    notFinite.AddTriangle({0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}, {0, 0, 1});
    NavMeshSettings fine;
    // On the 30 m floor below, cells of 1 cm make a grid of 3000 by 3000, or nine million cells.
    fine.cellSize = 0.01f;
    std::vector<Case> cases{{"a vertex at infinity", notFinite, {}, "not a finite number"},
                            {"a grid too large", Floor(15.0f), fine, "raise the cell size"}};
    for (const Case& c : cases) {
        NavMeshBuildResult built = NavMeshBuilder::Build(c.geometry, c.settings);
        EXPECT_THAT(built.error, HasSubstr(c.error)) << c.name;
        // A failed build must leave no data, so that a caller cannot load half a mesh.
        EXPECT_TRUE(built.data.empty()) << c.name;
    }
}

TEST_F(NavigationTest, RoundCollidersAreObstaclesWoundTheRightWayUp) {
    AddBox("Floor", {-5, -0.5f, -5}, {5, 0, 5});
    GameObject& pillar = runtime.scene().CreateObject("Pillar");
    pillar.transform().SetPosition({0, 1, 0});
    // Centred at y 1 with a radius of 1, the sphere just touches the floor and its top is at y 2,
    // the height probed at the end.
    pillar.AddComponent<SphereCollider>()->radius = 1.0f;
    NavigationSystem& navigation = NavigationSystem::Get();
    navigation.Build(runtime.scene());

    std::optional<Vec3> beside = navigation.NearestPoint({0, 0, 0}, 3.0f);
    ASSERT_TRUE(beside.has_value());
    // Kept clear of the sphere's footprint by the agent radius (0.5 by default), to within a cell.
    EXPECT_GT(Across(*beside, {0, 0, 0}), 1.4f);
    EXPECT_NEAR(beside->y, 0.0f, 0.1f);
    // The sphere's top is walkable by slope but far too small to stand on.
    EXPECT_FALSE(navigation.NearestPoint({0, 2, 0}, 0.5f).has_value());
}

TEST_F(NavigationTest, TheHouseHasBothFloorsJoinedByItsStairs) {
    NavigationSystem& navigation = Load("House");
    struct Spot {
        const char* name;
        Vec3 point;
    };
    // The upper floor and the spot under it share x and z, so only the height tells them apart.
    // The stair spot is at 1.6, half of the 3.2 m climb.
    for (const Spot& spot : {Spot{"ground floor", {20, 0, 5}}, Spot{"upper floor", {20, 3.2f, 25}},
                             Spot{"half way up the stairs", {2, 1.6f, 7.25f}}, Spot{"under the upper floor", {20, 0, 25}}}) {
        std::optional<Vec3> onMesh = navigation.NearestPoint(spot.point, 0.3f);
        ASSERT_TRUE(onMesh.has_value()) << spot.name;
        EXPECT_NEAR(onMesh->y, spot.point.y, 0.15f) << spot.name;
    }
    // Points on both floors do not prove a connection; this shows that the stairs join them into
    // one walkable region.
    EXPECT_TRUE(navigation.IsReachable({20, 0, 5}, {20, 3.2f, 25}));
    // A table top is too small to stand on.
    EXPECT_FALSE(navigation.NearestPoint({15, 0.8f, 8}, 0.3f).has_value());
}

TEST_F(NavigationTest, OnlyCollidersOnWalkableLayersShapeTheMesh) {
    struct Case {
        const char* settings;
        bool wallCounts;
    };
    for (const Case& c : {Case{R"({})", true}, Case{R"({"navigation": {"walkableLayers": ["Default"]}})", false},
                          Case{R"({"navigation": {"walkableLayers": [0, 9]}})", true}}) {
        // The objects of the case before are removed first, or its wall would still be there to
        // block the way.
        runtime.scene().UnloadForSceneChange();
        runtime.scene().SetIdentity("Layers", -1, nlohmann::json::parse(c.settings));
        AddBox("Floor", {-5, -0.5f, -5}, {5, 0, 5});
        // The wall spans the floor's full width on layer 9, so there is no way round it. With no
        // setting it counts, with only "Default" it does not, and the last case admits it by
        // number.
        AddBox("Wall", {-5, 0, -0.2f}, {5, 2, 0.2f}, 9);
        NavigationSystem& navigation = NavigationSystem::Get();
        navigation.Build(runtime.scene());
        EXPECT_EQ(navigation.IsReachable({0, 0, -3}, {0, 0, 3}), !c.wallCounts) << c.settings;
    }
}

TEST_F(NavigationTest, TriggersBodiesAgentsAndDisabledCollidersAreLeftOut) {
    AddBox("Floor", {-5, -0.5f, -5}, {5, 0, 5});
    // Each of the four boxes below is left out for a different reason, and each would cut the
    // floor in two between z -4 and 4. One reachability check at the end therefore covers them
    // all, though a failure does not tell which box was counted.
    AddBox("Zone", {-5, 0, -0.2f}, {5, 2, 0.2f}).isTrigger = true;
    AddBox("Door", {-5, 0, 1.8f}, {5, 2, 2.2f}).gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    AddBox("Switched off", {-5, 0, -2.2f}, {5, 2, -1.8f}).SetEnabled(false);
    AddBox("Guard", {-5, 0, 3.0f}, {5, 2, 3.4f}).gameObject().AddComponent<NavMeshAgent>();
    NavigationSystem& navigation = NavigationSystem::Get();
    navigation.Build(runtime.scene());
    EXPECT_TRUE(navigation.IsReachable({0, 0, -4}, {0, 0, 4}));
}

TEST_F(NavigationTest, NavigationSettingsThatDoNotFitAreReportedAndTheDefaultsUsed) {
    struct Case {
        const char* navigation;
        const char* error;
    };
    std::vector<Case> cases{
        {R"({"agentRadius": -1})", "scene \"Odd\": /settings/navigation/agentRadius: expected a radius of 0 or more"},
        {R"({"agentSlope": 90})", "/settings/navigation/agentSlope: expected a slope from 0 up to"},
        {R"({"cellSize": "fine"})", "/settings/navigation/cellSize: expected a number"},
        {R"({"cellHeight": 0})", "/settings/navigation/cellHeight: expected a cell height of 0.01 or more"},
        {R"({"walkableLayers": ["Nowhere"]})", "/settings/navigation/walkableLayers/0: unknown layer \"Nowhere\""},
        {R"({"agentRaduis": 1})", "/settings/navigation/agentRaduis: unknown field \"agentRaduis\""},
        {R"([1, 2])", "/settings/navigation: expected an object"},
    };
    for (const Case& c : cases) {
        log.Clear();
        nlohmann::json settings{{"navigation", nlohmann::json::parse(c.navigation)}};
        runtime.scene().SetIdentity("Odd", -1, settings);
        NavMeshSettings read = NavMeshSettings::FromScene(runtime.scene());
        // One mistake must give exactly one log line, and the assertion also guards the indexing
        // that follows.
        ASSERT_EQ(log.lines.size(), 1u) << c.navigation;
        EXPECT_THAT(log.lines[0].text, HasSubstr(c.error)) << c.navigation;
        EXPECT_THAT(log.lines[0].text, HasSubstr("the nav mesh uses the default settings"));
        // The radius must be the default whichever field was wrong.
        EXPECT_EQ(read.agentRadius, NavMeshSettings{}.agentRadius) << c.navigation;
    }
}

}  // namespace
}  // namespace hb::test
