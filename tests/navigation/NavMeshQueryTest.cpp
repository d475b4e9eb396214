/*
 * Puts the navigation queries to three small scenes: a floor split by a wall, a floor with a
 * separate island, and one with nothing to stand on. Each test calls Load first, which loads the
 * scene and has the mesh built, and then asks the returned system for nearest points, paths or
 * reachability. Expected places allow for the 0.4 m that the agents keep from walls and edges.
 */
#include "tests/navigation/NavigationFixture.h"

namespace hb::test {
namespace {

TEST_F(NavigationTest, NearestPointKeepsToTheGivenDistance) {
    NavigationSystem& navigation = Load("Wall");
    struct Case {
        const char* name;
        Vec3 point;
        float maxDistance;
        std::optional<Vec3> expected;
    };
    // The first point is 1 m above the floor, within its 1.5 m; the third is 3 m above but may
    // look only 1 m away. The last is 3 m beyond the floor's edge at x = 10, with 2 m allowed.
    std::vector<Case> cases{
        {"above the floor", {3, 1, -4}, 1.5f, Vec3{3, 0, -4}},
        {"inside the wall: pushed out to its side", {-4, 0, 0}, 1.0f, Vec3{-4, 0, -0.6f}},
        {"too far above the floor", {3, 3, -4}, 1.0f, std::nullopt},
        {"off the floor's edge", {13, 0, 0}, 2.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Vec3> found = navigation.NearestPoint(c.point, c.maxDistance);
        // Stops the test on a mismatch, so that below neither optional is read while empty.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        if (!found) continue;
        EXPECT_NEAR(found->y, c.expected->y, 0.1f) << c.name;
        EXPECT_NEAR(found->x, c.expected->x, 0.15f) << c.name;
        // The point lies on the wall's middle line, so both sides are equally near and either sign
        // of z is accepted.
        EXPECT_NEAR(std::abs(found->z), std::abs(c.expected->z), 0.15f) << c.name;
    }
}

TEST_F(NavigationTest, APathGoesRoundTheWallAndEndsWhereAsked) {
    NavigationSystem& navigation = Load("Wall");
    Vec3 from{0, 0, -5}, to{0, 0, 5};
    NavMeshPath path = navigation.FindPath(from, to);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one bend and the end; two corners would be a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Across(path.corners.front(), from), 0.05f);
    EXPECT_LT(Across(path.corners.back(), to), 0.05f);
    // Round the wall's end at x = 5, keeping clear of it.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) EXPECT_GT(path.corners[i].x, 5.0f);
    // Two straight legs by way of (5.4, 0) measure about 7.36 m each, 14.7 m together, against 10
    // m straight through the wall.
    EXPECT_GT(path.Length(), 2.0f * std::hypot(5.4f, 5.0f));
    EXPECT_TRUE(navigation.IsReachable(from, to));
}

TEST_F(NavigationTest, PlacesThatCannotBeWalkedToGivePartialOrNoPaths) {
    NavigationSystem& navigation = Load("Islands");
    struct Case {
        const char* name;
        Vec3 from, to;
        NavMeshPathStatus status;
        Vec3 end;  // where a partial path stops
    };
    // The floor ends at 10 and the mesh 0.4 m before it, hence 9.6. A target 8 m up gives a
    // partial path that stops on the floor beneath it.
    std::vector<Case> cases{
        {"to the island", {0, 0, 0}, {23, 0, 0}, NavMeshPathStatus::PathPartial, {9.6f, 0, 0}},
        {"to a point beyond the floor", {0, 0, 0}, {0, 0, 30}, NavMeshPathStatus::PathPartial, {0, 0, 9.6f}},
        {"to high above the floor", {0, 0, 0}, {0, 8, 0}, NavMeshPathStatus::PathPartial, {0, 0, 0}},
        {"from off the mesh", {0, 0, 40}, {0, 0, 0}, NavMeshPathStatus::PathInvalid, {}},
    };
    for (const Case& c : cases) {
        NavMeshPath path = navigation.FindPath(c.from, c.to);
        EXPECT_EQ(path.status, c.status) << c.name;
        // A partial path does not count as reachable, even where its end lies right below the
        // target.
        EXPECT_FALSE(navigation.IsReachable(c.from, c.to)) << c.name;
        if (c.status == NavMeshPathStatus::PathPartial) {
            // Must hold before back() is called, which is undefined on an empty vector.
            ASSERT_FALSE(path.corners.empty()) << c.name;
            EXPECT_LT(Across(path.corners.back(), c.end), 0.3f) << c.name;
        } else {
            EXPECT_TRUE(path.corners.empty()) << c.name;
        }
    }
}

TEST_F(NavigationTest, AnEmptyMeshFindsNothing) {
    NavigationSystem& navigation = Load("NoWalkable");
    EXPECT_TRUE(navigation.mesh().empty());
    EXPECT_FALSE(navigation.NearestPoint({0, 0, 0}, 100.0f).has_value());
    EXPECT_EQ(navigation.FindPath({0, 0, 0}, {1, 0, 0}).status, NavMeshPathStatus::PathInvalid);
    // Without a mesh a point cannot even be reached from itself.
    EXPECT_FALSE(navigation.IsReachable({0, 0, 0}, {0, 0, 0}));
}

}  // namespace
}  // namespace hb::test
