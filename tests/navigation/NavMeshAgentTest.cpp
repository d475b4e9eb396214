/*
 * Puts agents on the nav meshes of small scenes and checks how they move: the way they take, their
 * speed and turning, how they pass each other, and what they do when they cannot walk. A test
 * loads a scene, adds agents or finds the scene's own, gives them destinations and then lets
 * RunUntil play frames until a condition holds or the seconds run out. The conditions often
 * measure as well, keeping extremes over the frames for checks after the run. A condition that is
 * never true simply plays for the given time.
 */
#include "tests/navigation/NavigationFixture.h"

#include "engine/navigation/NavCrowd.h"

#include <gmock/gmock.h>

namespace hb::test {
namespace {

using ::testing::HasSubstr;

// Below 1 cm/s counts as standing. An agent that has yet to set off stands too, so a wait for an
// arrival also checks the distance or the path, or begins with the agent at speed.
bool Stopped(const NavMeshAgent& agent) { return glm::length(agent.velocity()) < 0.01f; }

TEST_F(NavigationTest, AnAgentWalksRoundAWallToItsDestination) {
    Load("Wall");
    NavMeshAgent& agent = AddAgent("Guard", {0, 0, -5});
    Vec3 destination{0, 0, 5};
    bool crossedBesideTheWall = true;
    bool arrived = RunUntil(
        [&] {
            // Set every frame, as guards do; the same point costs nothing.
            agent.SetDestination(destination);
            Vec3 at = agent.transform().position();
            // Only a crossing at x 5.3 or more is accepted: at (5.6, 0.2) the flag stays, at (4,
            // 0.2) it is cleared for good. A way round the wall's other end would clear it too.
            if (std::abs(at.z) < 0.5f && at.x < 5.3f) crossedBesideTheWall = false;
            return Across(at, destination) < 0.1f && Stopped(agent);
        },
        15.0);
    EXPECT_TRUE(arrived) << "stopped at x " << agent.transform().position().x << ", z " << agent.transform().position().z;
    EXPECT_TRUE(crossedBesideTheWall);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    // The last frame's condition set the same destination once more, which must not give the
    // arrived agent a new path.
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavigationTest, AnAgentClimbsTheStairsToTheUpperFloor) {
    Load("House");
    NavMeshAgent& agent = AddAgent("Guard", {20, 0, 5});
    agent.speed = 6.0f;
    Vec3 destination{20, 3.2f, 25};
    agent.SetDestination(destination);
    float highestOnTheStairs = 0.0f;
    bool arrived = RunUntil(
        [&] {
            Vec3 at = agent.transform().position();
            // Only heights inside the flight's own area count. Without this, an agent that reached
            // the upper floor some other way would pass.
            if (at.x < 3.5f && at.z > 5.0f && at.z < 9.8f) highestOnTheStairs = std::max(highestOnTheStairs, at.y);
            return Across(at, destination) < 0.1f && Stopped(agent);
        },
        40.0);
    Vec3 at = agent.transform().position();
    EXPECT_TRUE(arrived) << "stopped at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_NEAR(at.y, 3.2f, 0.1f);
    EXPECT_GT(highestOnTheStairs, 2.5f);
}

// A straight run east along z = -5 from x = -9 to 9 on the Wall scene's open floor.
TEST_F(NavigationTest, AnAgentSpeedsUpAndSlowsDownByItsAcceleration) {
    Load("Wall");
    NavMeshAgent& agent = AddAgent("Guard", {-9, 0, -5});
    agent.speed = 3.5f;
    agent.acceleration = 2.0f;
    agent.SetDestination({9, 0, -5});
    float frame = 1.0f / 60.0f;
    auto speed = [&] { return glm::length(agent.velocity()); };

    struct Sample {
        double at;
        float speed;
    };
    // At 2 m/s² the speed is twice the time until it meets the limit of 3.5 at 1.75 s, so the
    // sample at 2 s reads 3.5, not 4. Times are on the runtime's clock, not counted from the order
    // to walk: the tolerance of 0.05 m/s allows a shift of only 0.025 s.
    for (Sample sample : {Sample{0.5, 1.0f}, Sample{1.0, 2.0f}, Sample{1.5, 3.0f}, Sample{2.0, 3.5f}}) {
        // The small margin keeps rounding in the summed frame times from costing one more frame.
        RunUntil([&] { return runtime.clock().time >= sample.at - 1e-6; }, 5.0);
        EXPECT_NEAR(speed(), sample.speed, 0.05f) << "at " << sample.at << " s";
    }

    // Braking as the destination nears: never harder than the acceleration, and to a stand there.
    float previous = speed(), hardest = 0.0f;
    bool arrived = RunUntil(
        [&] {
            // The speed lost in one frame over the frame's length is the braking rate: 2.000 to
            // 1.967 m/s in 1/60 s is about 2 m/s². Frames that gain speed give a negative rate and
            // leave the maximum alone.
            hardest = std::max(hardest, (previous - speed()) / frame);
            previous = speed();
            return Stopped(agent);
        },
        10.0);
    ASSERT_TRUE(arrived);
    EXPECT_LT(hardest, 2.0f * 1.05f);
    EXPECT_LT(Across(agent.transform().position(), {9, 0, -5}), 0.1f);

    // Speed 0 on the way brakes at the same rate: from 3.5 to a stand in 1.75 s.
    agent.SetDestination({-9, 0, -5});
    // Full speed is back after 1.75 s and about 3 m of the 18 m run, so braking for the
    // destination does not mix with the braking measured next.
    RunUntil([&] { return speed() >= 3.5f - 1e-3f; }, 5.0);
    agent.speed = 0.0f;
    RunUntil([&] { return false; }, 1.0);
    EXPECT_NEAR(speed(), 1.5f, 0.05f);
    // After the first second 1.5 m/s is left, which takes 0.75 s to lose. The two waits close in
    // on that moment: still about 0.1 m/s after 0.7 s, standing within the next 0.1 s.
    EXPECT_FALSE(RunUntil([&] { return Stopped(agent); }, 0.7));
    EXPECT_TRUE(RunUntil([&] { return Stopped(agent); }, 0.1));
}

TEST_F(NavigationTest, WithItsTurningSwitchOffAnAgentLeavesTheRotationAlone) {
    Load("Wall");
    NavMeshAgent& agent = AddAgent("Guard", {-9, 0, -5});
    agent.transform().SetRotation(Rotation::Euler(0, 30, 0));
    Quat facing = agent.transform().rotation();
    agent.updateRotation = false;
    agent.SetDestination({9, 0, -5});
    RunUntil([&] { return false; }, 1.0);
    EXPECT_EQ(agent.transform().rotation(), facing);
    // With turning off, the agent still walks and tells which way it wants to go, so other code
    // can do the turning.
    Vec3 wanted = agent.desiredVelocity();
    EXPECT_GT(glm::length(wanted), 1.0f);
    EXPECT_GT(glm::dot(glm::normalize(wanted), kRight), 0.99f);

    // Switched on, the object turns towards its way, by at most angularSpeed a second.
    agent.updateRotation = true;
    agent.angularSpeed = 60.0f;
    runtime.FixedRateFrame();
    // 60 degrees a second is 1 degree in a frame of 1/60 s. From a heading of 30 degrees to east
    // at 90 there are 60 to turn, which the following second covers.
    EXPECT_NEAR(Rotation::Angle(facing, agent.transform().rotation()), 1.0f, 0.01f);
    RunUntil([&] { return false; }, 1.0);
    EXPECT_GT(glm::dot(agent.transform().forward(), kRight), 0.99f);
}

TEST_F(NavigationTest, TwoAgentsCrossingInACorridorBothArrive) {
    Load("Corridor");
    NavMeshAgent& west = AddAgent("West", {-8, 0, 0});
    NavMeshAgent& east = AddAgent("East", {8, 0, 0});
    west.SetDestination({8, 0, 0});
    east.SetDestination({-8, 0, 0});
    float closest = 100.0f;
    bool bothArrived = RunUntil(
        [&] {
            closest = std::min(closest, Across(west.transform().position(), east.transform().position()));
            // Both must be at their ends in the same frame, so the first to arrive has to hold its
            // place while the other comes in.
            return Across(west.transform().position(), {8, 0, 0}) < 0.2f &&
                   Across(east.transform().position(), {-8, 0, 0}) < 0.2f;
        },
        20.0);
    EXPECT_TRUE(bothArrived) << "west at x " << west.transform().position().x << ", east at x "
                             << east.transform().position().x;
    // They pass side by side, not through each other (their radii add up to 1 m).
    EXPECT_GT(closest, 0.8f);
}

TEST_F(NavigationTest, AnAgentThatIsOffOrHasNoSpeedStands) {
    struct Case {
        const char* name;
        void (*stop)(NavMeshAgent&);
    };
    std::vector<Case> cases{
        {"disabled", [](NavMeshAgent& agent) { agent.SetEnabled(false); }},
        {"on an inactive object", [](NavMeshAgent& agent) { agent.gameObject().SetActive(false); }},
        {"at speed 0", [](NavMeshAgent& agent) { agent.speed = 0.0f; }},
    };
    Load("Wall");
    for (const Case& c : cases) {
        NavMeshAgent& agent = AddAgent(c.name, {-9, 0, -5});
        // Stopped before it gets its destination, because the end of this test relies on a
        // disabled agent keeping one given while it was off. The agents stay in the scene between
        // cases, and that last step finds its agent by name.
        c.stop(agent);
        agent.SetDestination({9, 0, -5});
        RunUntil([&] { return false; }, 1.0);
        EXPECT_LT(glm::distance(agent.transform().position(), Vec3(-9, 0, -5)), 0.03f) << c.name;
        EXPECT_EQ(agent.velocity(), Vec3(0.0f)) << c.name;
    }
    // Switched back on, the disabled one sets off for the destination it was given.
    auto* disabled = runtime.scene().Find("disabled")->GetComponent<NavMeshAgent>();
    disabled->SetEnabled(true);
    RunUntil([&] { return false; }, 1.0);
    EXPECT_GT(disabled->transform().position().x, -8.0f);
}

TEST_F(NavigationTest, ADestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    struct Case {
        const char* name;
        Vec3 destination;
        Vec3 reached;
    };
    std::vector<Case> cases{
        {"on an island", {23, 0, 0}, {9.6f, 0, 0}},
        {"beyond the floor", {0, 0, 30}, {0, 0, 9.6f}},
        {"inside the fence", {0, 0.5f, -9.9f}, {0, 0, -9.4f}},
    };
    Load("Islands");
    for (const Case& c : cases) {
        NavMeshAgent& agent = AddAgent(c.name, {0, 0, 0});
        agent.SetDestination(c.destination);
        // The agent never gets to the destination it was given, so the end of its path, not the
        // distance, tells that it is done.
        bool stopped = RunUntil([&] { return !agent.hasPath() && Stopped(agent); }, 20.0);
        EXPECT_TRUE(stopped) << c.name;
        // Within the cell size (0.15 m) of the floor's eroded edge.
        EXPECT_LT(Across(agent.transform().position(), c.reached), 0.3f)
            << c.name << ": at " << agent.transform().position().x << ", " << agent.transform().position().z;
        agent.Warp({0, 0, 0});
        // The agent stays in the scene while the next case adds another at the same point, so it
        // is switched off first.
        agent.SetEnabled(false);
    }
}

TEST_F(NavigationTest, WithNoWalkableGeometryTheErrorIsClearAndAgentsStand) {
    struct Case {
        const char* scene;
        std::vector<std::string> errors;
    };
    std::vector<Case> cases{
        {"NoWalkable",
         {"Nav mesh for scene \"NoWalkable\": an agent of radius 0.4 and height 1.8 can stand nowhere on its 1 static "
          "collider; the mesh is empty",
          "NavMeshAgent on \"Guard\": the scene has no nav mesh; the agent stands"}},
        // No static collider at all is an empty mesh without complaint; only the agent is reported.
        {"Empty", {"NavMeshAgent on \"Guard\": the scene has no nav mesh; the agent stands"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        Load(c.scene);
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        // The whole list is compared, so an extra, repeated or reordered error fails too. It is
        // gathered before the calls below, and the log was cleared before the load, so it holds
        // just this scene's loading.
        EXPECT_EQ(errors, c.errors) << c.scene;

        auto* guard = runtime.scene().Find("Guard")->GetComponent<NavMeshAgent>();
        Vec3 start = guard->transform().position();
        guard->SetDestination(start + Vec3(3, 0, 0));
        RunUntil([&] { return false; }, 1.0);
        EXPECT_FALSE(guard->isOnNavMesh()) << c.scene;
        EXPECT_EQ(guard->transform().position(), start) << c.scene;
        EXPECT_EQ(guard->velocity(), Vec3(0.0f)) << c.scene;
        EXPECT_FALSE(guard->Warp(start)) << c.scene;
    }
}

TEST_F(NavigationTest, AnAgentKeptAcrossALoadWalksTheNewScenesMesh) {
    Load("Wall");
    NavMeshAgent& kept = AddAgent("Kept", {0, 0, -1});
    AddAgent("Left behind", {0, 0, -5}).SetDestination({0, 0, 5});
    // Marked before the load, or the reference used after it would point to a destroyed agent.
    runtime.scene().DontDestroyOnLoad(kept.gameObject());
    runtime.FixedRateFrame();

    SceneManager::LoadScene("Corridor");
    runtime.FixedRateFrame();
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Corridor");
    EXPECT_TRUE(kept.isOnNavMesh());
    kept.SetDestination({8, 0, 0});
    EXPECT_TRUE(RunUntil([&] { return Across(kept.transform().position(), {8, 0, 0}) < 0.1f; }, 10.0));
    // The agent left behind went with its scene.
    EXPECT_EQ(NavigationSystem::Get().crowd().count(), 1);
}

// The crowd starts with room for 32 and grows as agents come.
TEST_F(NavigationTest, ManyAgentsFitInTheCrowd) {
    Load("Wall");
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        // The row runs from x -9 to about 8.4. Its spacing of 0.22 m is just over the 0.2 m that
        // two agents of radius 0.1 need, so none overlap at the start.
        NavMeshAgent& agent = AddAgent("Guard", {-9.0f + 0.22f * static_cast<float>(i), 0, -8});
        agent.radius = 0.1f;
        agent.SetDestination({-9.0f + 0.22f * static_cast<float>(i), 0, -6});
        agents.push_back(&agent);
    }
    EXPECT_EQ(NavigationSystem::Get().crowd().count(), 80);
    RunUntil([&] { return false; }, 3.0);
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->isOnNavMesh());
        // Everyone starts 2 m from the goal line, so half a metre allows for jostling but not for
        // an agent that never moved.
        EXPECT_NEAR(agent->transform().position().z, -6.0f, 0.5f);
    }
}

}  // namespace
}  // namespace hb::test
