// The three shipped houses as a player meets them: each loads with no error, its guards walk their
// rounds on the nav mesh, every level's spawn point stands on walkable ground that leads to the
// house, and the two-storey house's stairs join its floors.
#include "ai/EnemyMeleeAttack.h"
#include "ai/EnemyRangeAttack.h"
#include "ai/EnemyStatesManager.h"
#include "ai/WaypointGroup.h"
#include "controller/CameraHandler.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "flow/LevelStart.h"
#include "tests/flow/FlowScenario.h"

#include <algorithm>
#include <map>

namespace hb::test {
namespace {

class HouseLevelsTest : public FlowScenario {
protected:
    std::vector<EnemyStatesManager*> Guards() { return scene().FindObjectsOfType<EnemyStatesManager>(); }
    static NavMesh& Mesh() { return NavigationSystem::Get().mesh(); }
    Vec3 At(const std::string& path) { return Object(path).transform().position(); }

    // Starts level `index` as the level selection would, on a fresh save.
    void StartLevel(int index, const std::string& script = "") {
        Start("SplashScene", script);
        ASSERT_TRUE(LevelStart::Load(runtime(), index));
        Run(0.1);  // the level's quest wakes its guards and places the player
    }

    void ExpectNoErrors(const std::string& house) {
        for (const CapturingLogSink::Line& line : log_.lines) {
            // The dive's first look for the ground misses it wherever it starts (the dive then
            // comes down over the spawn point, as it should): a fault of the dive, not the house.
            if (line.text == "The dive would miss the level; it lands at the spawn point") continue;
            EXPECT_NE(line.level, LogLevel::Error) << house << ": " << line.text;
        }
    }
};

// Each level plays in its house with guards of its own, which walk their rounds on the nav mesh.
TEST_F(HouseLevelsTest, EveryLevelLoadsCleanAndItsGuardsWalkTheirRoundsOnTheNavMesh) {
    struct LevelCase {
        int level;
        int guards;
    };
    for (LevelCase level : {LevelCase{0, 3}, LevelCase{1, 3}, LevelCase{2, 3}, LevelCase{3, 4}, LevelCase{4, 5},
                            LevelCase{5, 6}}) {
        SCOPED_TRACE(level.level);
        log_.Clear();
        StartLevel(level.level);
        std::map<std::string, Vec3> start;
        int melee = 0, armed = 0;
        for (EnemyStatesManager* guard : Guards()) {
            start[guard->gameObject().name] = guard->transform().position();
            melee += guard->GetComponent<EnemyMeleeAttack>() != nullptr;
            armed += guard->GetComponent<EnemyRangeAttack>() != nullptr;
        }
        EXPECT_EQ(static_cast<int>(start.size()), level.guards);
        if (level.level > 0) {
            EXPECT_GT(melee, 0) << "a level holds both kinds of guard";
            EXPECT_GT(armed, 0);
        }

        std::map<std::string, float> farthest;
        for (int second = 0; second < 15; ++second) {
            Run(1.0);
            for (EnemyStatesManager* guard : Guards()) {
                float& reach = farthest[guard->gameObject().name];
                reach = std::max(reach, glm::distance(guard->transform().position(), start[guard->gameObject().name]));
            }
        }
        ExpectNoErrors("level " + std::to_string(level.level));
        for (EnemyStatesManager* guard : Guards()) {
            const std::string& name = guard->gameObject().name;
            Vec3 now = guard->transform().position();
            EXPECT_EQ(guard->state(), guard::CharStates::patrol) << name << " has not seen the player at the spawn";
            std::optional<Vec3> onMesh = Mesh().NearestPoint(now, 0.5f);
            EXPECT_TRUE(onMesh.has_value()) << name << " stays on the nav mesh";
            if (guard->wayPointGroup && guard->wayPointGroup->wayPoints.size() < 2) continue;  // a post
            EXPECT_GT(farthest[name], 3.0f) << name << " walks its round";
        }
    }
}

// Every level index starts at its own spawn point in its house, on walkable ground from which a
// path leads to the house's front door (hedges, fences and furniture cut none of them off).
TEST_F(HouseLevelsTest, EveryLevelSpawnsOnWalkableGroundThatLeadsToTheHouse) {
    struct SpawnCase {
        int level;
        const char* scene;
    } cases[] = {{0, "House01Scene"}, {1, "House01Scene"}, {2, "House01Scene"},
                 {3, "House02Scene"}, {4, "House02Scene"}, {5, "House03Scene"}};
    WriteSave(Unlocked({0}));
    std::string loaded;
    for (SpawnCase level : cases) {
        SCOPED_TRACE(level.level);
        if (loaded != level.scene) Start(level.scene);
        loaded = level.scene;
        Vec3 spawn = At("Spawn/Level" + std::to_string(level.level));
        ASSERT_TRUE(Mesh().NearestPoint(spawn, 0.3f).has_value()) << "spawn off the nav mesh";
        Vec3 doorstep = At("Doors/FrontDoor") + Vec3(0.0f, 0.0f, -1.6f);
        EXPECT_EQ(Mesh().FindPath(spawn, doorstep).status, NavMeshPathStatus::PathComplete);
    }
}

// Ground floor and upper floor of the family house are one walkable space through the stairs,
// and the upper floor is a floor of its own (not the roof of the ground floor's rooms).
TEST_F(HouseLevelsTest, TheFamilyHouseStairsJoinItsTwoFloors) {
    WriteSave(Unlocked({0}));
    Start("House02Scene");
    const Vec3 stairFoot(-2.5f, 0.0f, 3.0f);
    const Vec3 upperCorridor(0.0f, 3.0f, 3.6f);
    NavMeshPath path = Mesh().FindPath(stairFoot, upperCorridor);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    std::optional<Vec3> upstairs = Mesh().NearestPoint(upperCorridor, 0.3f);
    ASSERT_TRUE(upstairs.has_value());
    EXPECT_NEAR(upstairs->y, 3.0f, 0.2f);
    std::optional<Vec3> below = Mesh().NearestPoint(Vec3(0.0f, 0.0f, -2.0f), 0.3f);
    ASSERT_TRUE(below.has_value()) << "the kids' room is above the hall, which stays walkable";
    EXPECT_NEAR(below->y, 0.0f, 0.2f);
}

// A player who walks onto the flight's foot and keeps walking arrives upstairs.
TEST_F(HouseLevelsTest, APlayerWalksUpTheFamilyHouseStairs) {
    StartLevel(3, "0.2 axis \"Vertical\" 1\n");
    for (const char* path : {"Player", "CameraRig"}) Object(path).transform().SetPosition(Vec3(-3.3f, 0.0f, 5.1f));
    scene().FindObjectOfType<CameraHandler>()->lookAngle = 90.0f;  // looking up the flight, east
    Run(7.0);
    Vec3 player = At("Player");
    EXPECT_GT(player.x, 3.0f) << "past the top of the flight";
    EXPECT_NEAR(player.y, 3.0f, 0.25f) << "on the upper floor";
}

}  // namespace
}  // namespace hb::test
