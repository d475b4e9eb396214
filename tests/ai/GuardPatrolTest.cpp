#include "ai/WaypointGroup.h"
#include "combat/IAlertable.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/ai/GuardScenario.h"

namespace hb::test {
namespace {

using guard::CharStates;

// With the guard on the two-point route A (0.5,0,0) – B (0.5,0,6): records when it sets off for
// each next point.
struct RouteWatch {
    std::vector<std::pair<int, double>> departures;  // (new waypoint, time)
    void Run(GuardScenario& game, double seconds) {
        int last = game.guard().currentWaypoint;
        double end = game.time() + seconds;
        while (game.time() < end) {
            game.Frames(1);
            if (game.guard().currentWaypoint != last) {
                last = game.guard().currentWaypoint;
                departures.push_back({last, game.time()});
            }
        }
    }
};

TEST(GuardPatrolTest, WaitsThreeSecondsAtEachWaypointAndWalksTheRouteAsALoop) {
    GuardScenario game("Open.json");
    game.guard().wayPointGroup = game.Find("Routes/Line")->GetComponent<WaypointGroup>();
    RouteWatch watch;
    watch.Run(game, 22.0);
    ASSERT_GE(watch.departures.size(), 3u);
    // Standing on A from the start: it leaves once more than 3 s have gathered there.
    EXPECT_EQ(watch.departures[0].first, 1);
    EXPECT_NEAR(watch.departures[0].second, 3.0, 0.1);
    // To B and back to A: the wait starts within 1 m of a point, so 5 of the 6 m at up to
    // 1.5 m/s, then 3 s of waiting.
    EXPECT_EQ(watch.departures[1].first, 0);
    EXPECT_EQ(watch.departures[2].first, 1);
    double leg = watch.departures[1].second - watch.departures[0].second;
    EXPECT_GT(leg, 3.0 + 5.0 / 1.5);
    EXPECT_LT(leg, 3.0 + 5.0 / 1.5 + 1.0);
    EXPECT_NEAR(watch.departures[2].second - watch.departures[1].second, leg, 0.3);
    EXPECT_EQ(game.guard().state(), CharStates::patrol);
}

TEST(GuardPatrolTest, PatrolSpeedBuildsUpAtTwoMetresPerSecondSquared) {
    GuardScenario game("Open.json");
    game.guard().wayPointGroup = game.Find("Routes/Line")->GetComponent<WaypointGroup>();
    game.guard().wayPointStayTime = 0.0f;
    game.Frames(1);
    NavMeshAgent& agent = *game.guard().nav;
    game.Seconds(0.4);
    EXPECT_NEAR(agent.speed, 0.8f, 0.1f);
    game.Seconds(0.5);
    EXPECT_FLOAT_EQ(agent.speed, EnemyStatesManager::kPatrolSpeed);
}

// A noise reaches a guard through the interface on whatever collider the noise found.
void MakeNoise(GuardScenario& game, const Vec3& at) {
    IAlertable* alertable = game.guard().bodyCollider->gameObject().GetComponentInParent<IAlertable>();
    ASSERT_TRUE(alertable);
    alertable->ToAlert(at);
}

TEST(GuardPatrolTest, ANoiseSendsAPatrollingAndAChasingGuardToAlert) {
    {
        GuardScenario game("Open.json");
        game.Frames(2);
        MakeNoise(game, Vec3(4.0f, 0.0f, 4.0f));
        EXPECT_EQ(game.guard().state(), CharStates::alert);
        EXPECT_EQ(game.guard().previousSighting, Vec3(4.0f, 0.0f, 4.0f));
        EXPECT_EQ(game.Transitions().back(), "patrol → alert (noise)");
    }
    {
        GuardScenario game("Open.json");
        game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
        game.Frames(3);
        ASSERT_EQ(game.guard().state(), CharStates::chase);
        MakeNoise(game, Vec3(-3.0f, 0.0f, 5.0f));
        EXPECT_EQ(game.guard().state(), CharStates::alert);
        EXPECT_EQ(game.guard().previousSighting, Vec3(-3.0f, 0.0f, 5.0f));
        EXPECT_EQ(game.Transitions().back(), "chase → alert (noise)");
    }
}

TEST(GuardPatrolTest, ASearchTimesOutBackToPatrolTowardsTheSameWaypoint) {
    GuardScenario game("Open.json");
    game.guard().wayPointGroup = game.Find("Routes/Line")->GetComponent<WaypointGroup>();
    game.Seconds(3.5);  // on its way to B
    ASSERT_EQ(game.guard().currentWaypoint, 1);
    MakeNoise(game, Vec3(-6.0f, 0.0f, 0.0f));
    double searchStart = -1.0;
    while (game.time() < 20.0 && game.guard().state() != CharStates::patrol) {
        game.Frames(1);
        if (searchStart < 0.0 && game.guard().state() == CharStates::search) searchStart = game.time();
    }
    ASSERT_GT(searchStart, 0.0);
    EXPECT_NEAR(game.time() - searchStart, 5.0, 0.1) << "a search lasts 5 s";
    EXPECT_EQ(game.Transitions(), (std::vector<std::string>{"patrol → patrol (start)", "patrol → alert (noise)",
                                                            "alert → search (reached)", "search → patrol (timeout)"}));
    EXPECT_EQ(game.guard().currentWaypoint, 1);
    game.Seconds(6.0);
    EXPECT_LT(glm::length(game.guard().transform().position() - Vec3(0.5f, 0.0f, 6.0f)), 1.0f);
}

// The agent cannot stand 3 m above the floor, so the guard never comes within 2 of the point.
TEST(GuardPatrolTest, AnAlertPositionOutOfReachAboveTheFloorKeepsTheGuardInAlert) {
    GuardScenario game("Open.json");
    game.Frames(1);
    MakeNoise(game, Vec3(3.0f, 3.0f, 3.0f));
    game.Seconds(6.0);
    EXPECT_EQ(game.guard().state(), CharStates::alert);
}

// Asking about the floor leaves the guard where it is; only standing on it moves him.
TEST(GuardPatrolTest, AskingForTheFloorDoesNotMoveTheGuardStandingOnItDoes) {
    GuardScenario game("Open.json");
    game.Frames(1);
    EnemyStatesManager& guard = game.guard();
    Vec3 above = guard.transform().position() + Vec3(0.0f, 0.05f, 0.0f);
    guard.transform().SetPosition(above);
    Vec3 point, normal;
    ASSERT_TRUE(guard.OnGround(point, normal));
    EXPECT_EQ(guard.transform().position(), above);
    EXPECT_NEAR(point.y, 0.0f, 1e-3f);  // the top of the fixture's floor
    EXPECT_NEAR(normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(guard.StandOnGround());
    EXPECT_EQ(guard.transform().position(), point);
}

}  // namespace
}  // namespace hb::test
