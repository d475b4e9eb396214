// The camera indoors, through every single door of the shipped houses (the narrowest ways in):
// the player walks through each way while the view swings across the walls beside the frame.
#include "ai/EnemyStatesManager.h"
#include "controller/CameraHandler.h"
#include "engine/physics/Rigidbody.h"
#include "flow/LevelStart.h"
#include "tests/controller/CameraClearance.h"
#include "tests/flow/FlowScenario.h"
#include "world/Door.h"

#include <sstream>

namespace hb::test {
namespace {

constexpr double kPass = 2.6;  // seconds each walk through a doorway takes
constexpr float kApproach = 1.4f;  // metres before the doorway each walk starts
constexpr int kMostDoors = 16;     // single doors in a house, at most

// Each pass: walk ahead, swing the view right, then left across the frame, look down and up.
std::string PassScript(int passes, double start) {
    std::ostringstream script;
    auto at = [&](double t, const char* line) { script << t << " axis " << line << "\n"; };
    for (int pass = 0; pass < passes; ++pass) {
        double t = start + pass * kPass;
        at(t, "Vertical 1");
        at(t + 0.6, "\"Mouse X\" 1");
        at(t + 1.0, "\"Mouse X\" -1");
        at(t + 1.8, "\"Mouse X\" 0");
        at(t + 1.8, "\"Mouse Y\" 2");
        at(t + 2.1, "\"Mouse Y\" -2");
        at(t + 2.4, "\"Mouse Y\" 0");
    }
    return script.str();
}

class CameraDoorwaysTest : public FlowScenario {
protected:
    // The doorway's walk: from kApproach metres on one side, facing through it.
    void PlaceBefore(const Door& door, float side) {
        const Transform& frame = door.transform();
        Vec3 through = frame.forward() * side;
        Vec3 start = frame.position() - through * kApproach;
        GameObject& player = Object("Player");
        player.transform().SetPosition(start);
        player.transform().SetRotation(Rotation::LookRotation(through, kUp));
        if (auto* body = player.GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
        CameraHandler& rig = *scene().FindObjectOfType<CameraHandler>();
        rig.transform().SetPosition(start);
        rig.lookAngle = Rotation::EulerAngles(player.transform().rotation()).y;
        rig.tiltAngle = 0.0f;
    }
};

TEST_F(CameraDoorwaysTest, ThroughEveryDoorTheCameraStandsClearAndLooksOverTheHeadNotIntoIt) {
    // One level in each house.
    for (int level : {0, 3, 5}) {
        constexpr double kSettle = 0.1;
        Start("SplashScene", PassScript(2 * kMostDoors, kSettle + 0.2));
        ASSERT_TRUE(LevelStart::Load(runtime(), level));
        RunUntil(kSettle + 0.2);
        // The guards go once the quest has woken them: this is about the view, not about being seen.
        for (EnemyStatesManager* guard : scene().FindObjectsOfType<EnemyStatesManager>()) guard->gameObject().SetActive(false);
        std::vector<Door*> doors;
        for (Door* door : scene().FindObjectsOfType<Door>())
            if (door->transform().parent() && door->transform().parent()->gameObject().name == "Doors")
                doors.push_back(door);
        ASSERT_FALSE(doors.empty()) << "level " << level;
        ASSERT_LE(static_cast<int>(doors.size()), kMostDoors) << "level " << level;
        const CameraHandler& rig = *scene().FindObjectOfType<CameraHandler>();
        double passStart = kSettle + 0.2;
        for (Door* door : doors) {
            for (float side : {1.0f, -1.0f}) {
                PlaceBefore(*door, side);
                passStart += kPass;
                while (runtime().clock().unscaledTime < passStart - 1e-6) {
                    runtime().FixedRateFrame();
                    std::ostringstream where;
                    where << "level " << level << ", " << door->gameObject().PathInScene()
                          << (side > 0 ? " forwards" : " backwards") << " at "
                          << runtime().clock().unscaledTime - (passStart - kPass) << " s";
                    ASSERT_TRUE(CameraStandsClear(rig)) << where.str();
                    ASSERT_TRUE(CameraLooksPastTheHead(rig)) << where.str();
                }
            }
        }
    }
}

}  // namespace
}  // namespace hb::test
