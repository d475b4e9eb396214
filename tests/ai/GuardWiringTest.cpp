/*
 * Runs a scene of wrongly wired guards and checks both the errors logged and what the guards do
 * afterwards. The scenario's captured log is read after a short run, through helpers that look at
 * error lines only. The simulation then goes on for 20 s, to show that guards without a usable
 * route or a model stay put.
 */
#include "tests/ai/GuardScenario.h"

#include <algorithm>

namespace hb::test {
namespace {

int ErrorsWith(const CapturingLogSink& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const CapturingLogSink::Line& line) {
        return line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    }));
}

// Both fragments must stand in the same line, so a guard named in one error and a fault told in
// another do not match.
bool LoggedErrorWith(const CapturingLogSink& log, const std::string& a, const std::string& b) {
    return std::any_of(log.lines.begin(), log.lines.end(), [&](const CapturingLogSink::Line& line) {
        return line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
               line.text.find(b) != std::string::npos;
    });
}

TEST(GuardWiringTest, EachWiringFaultIsOneLineNamingTheGuardAndTheGuardStandsOrPatrolsWhatItCan) {
    GuardScenario game("Faults.json");
    game.Seconds(1.5);
    EXPECT_TRUE(LoggedErrorWith(game.log, "NoRoute", "wayPointGroup"));
    EXPECT_TRUE(LoggedErrorWith(game.log, "EmptyRoute", "has no waypoints"));
    EXPECT_TRUE(LoggedErrorWith(game.log, "OffMesh", "route point 1 (\"Off\")"));
    EXPECT_TRUE(LoggedErrorWith(game.log, "Gunless", "\"GUN\""));
    EXPECT_TRUE(LoggedErrorWith(game.log, "NoModel", "modelPrefab"));
    // By now the guards have run for 1.5 s, so a fault reported on every frame would give far more
    // than one line.
    for (const char* guard : {"NoRoute", "EmptyRoute", "NoModel"}) EXPECT_EQ(ErrorsWith(game.log, guard), 1) << guard;
    game.Seconds(20.0);
    struct Case {
        const char* guard;
        Vec3 start;
    };
    for (const Case& c : {Case{"NoRoute", {-10.0f, 0.0f, -10.0f}}, Case{"EmptyRoute", {-10.0f, 0.0f, 10.0f}},
                          Case{"NoModel", {0.0f, 0.0f, -10.0f}}}) {
        Vec3 at = game.guard(c.guard).transform().position();
        // Height is dropped from the comparison, so only drift across the floor counts.
        EXPECT_LT(glm::length(Vec3(at.x, 0.0f, at.z) - c.start), 0.1f) << c.guard;
        EXPECT_EQ(game.guard(c.guard).state(), guard::CharStates::patrol) << c.guard;
    }
    // The point off the mesh is passed over: the route is On, Far, On, ...
    EnemyStatesManager& offMesh = game.guard("OffMesh");
    // Waypoints count from zero, so 1 is "Off", the second point.
    EXPECT_NE(offMesh.currentWaypoint, 1);
    EXPECT_GT(offMesh.recentTransitions().size(), 0u);
}

}  // namespace
}  // namespace hb::test
