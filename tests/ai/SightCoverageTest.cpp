#include "ai/SightCoverage.h"
#include "ai/WaypointGroup.h"
#include "tests/ai/GuardScenario.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/PngPicture.h"

#include <filesystem>
#include <unistd.h>

namespace hb::test {
namespace {

// Where no floor is, so that the stand-in player's colliders stay out of the rays.
const Vec3 kAway(200.0f, 0.0f, 200.0f);

// How many guards of the Walls fixture see the player standing at `point` in the game itself.
int GuardsSeeingInTheGame(const Vec3& point) {
    GuardScenario game("Walls.json");
    game.PlacePlayer(point);
    game.Frames(3);
    int seeing = 0;
    for (const char* name : {"Guard", "CoverGuard"}) seeing += game.guard(name).playerInsight;
    return seeing;
}

TEST(SightCoverageTest, AGuardStandingStillSeesWhatItsLookSeesInTheGame) {
    // Through the gap between the walls, behind a wall, in the open to the side, behind the
    // guard, in front of the cover guard, beside the low cover, and out of every volume.
    const Vec3 points[] = {{0.0f, 0.0f, 8.0f}, {4.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -4.0f},
                           {-12.0f, 0.0f, 3.0f}, {-12.0f, 0.0f, 6.0f}, {18.0f, 0.0f, -18.0f}};
    GuardScenario game("Walls.json");
    game.PlacePlayer(kAway);
    game.Frames(1);
    SightCoverage coverage(game.runtime().scene());
    ASSERT_EQ(coverage.guardCount(), 2u);
    int seenSomewhere = 0;
    for (const Vec3& point : points) {
        int expected = GuardsSeeingInTheGame(point);
        seenSomewhere += expected > 0;
        EXPECT_EQ(coverage.GuardsSeeing(point), expected) << point.x << ", " << point.z;
    }
    EXPECT_GE(seenSomewhere, 2) << "the cases must include points that are seen";
    EXPECT_LT(seenSomewhere, 6) << "and points that are not";
}

TEST(SightCoverageTest, AGuardWalkingItsRouteSeesWhatLiesBehindItsStartingFacing) {
    GuardScenario game("Walls.json");
    game.PlacePlayer(kAway);
    game.Frames(1);
    const Vec3 behind(0.0f, 0.0f, -4.0f);
    EXPECT_EQ(SightCoverage(game.runtime().scene()).GuardsSeeing(behind), 0);

    GameObject& route = game.runtime().scene().CreateObject("BackAndForth");
    auto* group = route.AddComponent<WaypointGroup>();
    for (float z : {0.0f, -8.0f}) {
        GameObject& point = game.runtime().scene().CreateObject("Point", &route.transform());
        point.transform().SetPosition(Vec3(0.0f, 0.0f, z));
        group->wayPoints.push_back(&point.transform());
    }
    game.guard().wayPointGroup = group;
    EXPECT_EQ(SightCoverage(game.runtime().scene()).GuardsSeeing(behind), 1);
}

// The Open fixture: one guard at the origin facing +z. At 10 pixels a metre with a 16-pixel
// border, world (x, z) is pixel (16 + 10 (x + 30), 16 + 10 (30 - z)).
TEST(SightCoverageTest, TheHeatMapColoursTheFloorInSightAndTheFloorOutOfIt) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("hb-heat-" + std::to_string(::getpid()) + ".png");
    ProcessResult result =
        RunHousebreak("map --scene " + Fixture("ai/scenes/Open.json").string() + " --scale 10 --heat " + file.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    PngPicture picture = PngPicture::Load(file);
    std::filesystem::remove(file);
    auto pixel = [&](float x, float z) {
        return picture.At(16 + static_cast<int>(10 * (x + 30)), 16 + static_cast<int>(10 * (30 - z)));
    };
    std::array<int, 3> ahead = pixel(0.3f, 6.3f), behind = pixel(0.3f, -6.3f);
    EXPECT_GT(ahead[0], 180) << "seen by one guard: yellow";
    EXPECT_GT(ahead[1], 150);
    EXPECT_GT(behind[1], behind[0] + 60) << "seen by none: green";
}

}  // namespace
}  // namespace hb::test
