// The camera indoors, through the narrowest ways in and between the rooms of the shipped houses
// (their single doors, and a hall with a pole in it): the player walks through each one with the
// view behind him, beside him and facing him, as a player who steers with the stick alone leaves
// it, crouched and standing; in the frame he stops and the view swings across the walls beside it.
#include "ai/EnemyStatesManager.h"
#include "controller/CameraHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flow/LevelStart.h"
#include "tests/controller/CameraClearance.h"
#include "tests/flow/FlowScenario.h"
#include "world/Door.h"

#include <cmath>
#include <sstream>

namespace hb::test {
namespace {

struct Doorway {
    int level;
    const char* door;  // under the scene's "Doors"
};

// Each house's single doors on the levels' routes and between its narrow rooms, upstairs too; and
// the front door of the family house, whose hall has a motion sensor's pole on the way in.
const Doorway kDoorways[] = {
    {1, "SideDoor"},   {1, "BedroomDoor"}, {1, "BathroomDoor"},      {1, "ShedDoor"},
    {3, "FrontDoor"},  {3, "GarageDoor"},  {3, "KitchenDoor"},       {3, "KidsDoor"},
    {3, "StudyKidsDoor"},
    {5, "MasterTerraceDoor"}, {5, "MasterDoor"}, {5, "GarageSideDoor"}, {5, "GarageGalleryDoor"},
};

// Where the view stands as a walk starts, in degrees of heading from the way he walks.
struct Walk {
    float view;
    bool crouched;
};
const Walk kWalks[] = {{0.0f, false}, {90.0f, false}, {180.0f, false}, {-90.0f, false}, {180.0f, true}};

constexpr double kPass = 3.8;  // seconds each walk through a doorway takes
// Seconds of it on the stick, about 4 m at a walk or crouched; then the view swings.
constexpr double kWalking = 1.2;
constexpr double kCrouchedWalking = 2.1;
constexpr float kApproach = 1.4f;  // metres before the doorway each walk starts

// The stick that walks straight ahead along the walk while the view stands `view` degrees from
// it; then, standing in the doorway, the view swings right and left and looks down and up.
void AddPass(std::ostringstream& script, double start, const Walk& walk) {
    float turn = glm::radians(walk.view);
    auto at = [&](double t, const std::string& line) { script << t << " " << line << "\n"; };
    if (walk.crouched) at(start, "press Jump");
    at(start, "axis Vertical " + std::to_string(std::cos(turn)));
    at(start, "axis Horizontal " + std::to_string(-std::sin(turn)));
    double stop = start + (walk.crouched ? kCrouchedWalking : kWalking);
    at(stop, "axis Vertical 0");
    at(stop, "axis Horizontal 0");
    at(stop, "axis \"Mouse X\" 1");
    at(stop + 0.3, "axis \"Mouse X\" -1");
    at(stop + 0.9, "axis \"Mouse X\" 0");
    at(stop + 0.9, "axis \"Mouse Y\" 2");
    at(stop + 1.1, "axis \"Mouse Y\" -2");
    at(stop + 1.3, "axis \"Mouse Y\" 0");
    if (walk.crouched) at(start + kPass - 0.05, "release Jump");
}

class CameraDoorwaysTest : public FlowScenario {
protected:
    // The walk: from up to kApproach metres on one side of the doorway, facing through it, the view
    // `view` degrees from that heading, level.
    void PlaceBefore(const Transform& frame, float view) {
        Vec3 through = frame.forward();
        GameObject& player = *scene().FindWithTag("Player");
        Vec3 start = RoomBefore(frame.position(), through, player.layer());
        player.transform().SetPosition(start);
        player.transform().SetRotation(Rotation::LookRotation(through, kUp));
        if (auto* body = player.GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
        CameraHandler& rig = *scene().FindObjectOfType<CameraHandler>();
        rig.transform().SetPosition(start);
        rig.lookAngle = Rotation::EulerAngles(player.transform().rotation()).y + view;
        rig.tiltAngle = 0.0f;
    }

    // As far as kApproach metres back from the doorway, where he stands clear of every wall
    // (a narrow hall leaves less room in front of a door).
    static Vec3 RoomBefore(const Vec3& doorway, const Vec3& through, int playerLayer) {
        constexpr float kStep = 0.1f;
        constexpr float kRoom = 0.35f;
        LayerMask others = ~LayerMask::Of({playerLayer});
        auto fits = [&](const Vec3& at) {
            return !Physics::CheckSphere(at + Vec3(0.0f, 0.8f, 0.0f), kRoom, others, QueryTriggerInteraction::Ignore) &&
                   !Physics::CheckSphere(at + Vec3(0.0f, 1.4f, 0.0f), kRoom, others, QueryTriggerInteraction::Ignore);
        };
        float back = kApproach;
        while (back > kStep && !fits(doorway - through * back)) back -= kStep;
        return doorway - through * back;
    }

    void StartLevel(int level, int passes) {
        std::ostringstream script;
        for (int pass = 0; pass < passes; ++pass)
            AddPass(script, kStart + pass * kPass, kWalks[pass % std::size(kWalks)]);
        Start("SplashScene", script.str());
        ASSERT_TRUE(LevelStart::Load(runtime(), level));
        RunUntil(kStart);
        // The guards go once the quest has woken them: this is about the view, not about being seen.
        for (EnemyStatesManager* guard : scene().FindObjectsOfType<EnemyStatesManager>())
            guard->gameObject().SetActive(false);
    }

    static constexpr double kStart = 0.3;
};

TEST_F(CameraDoorwaysTest, ThroughTheNarrowestDoorwaysTheCameraStandsClearAndKeepsThePlayerInView) {
    int level = -1;
    double passStart = 0.0;
    for (const Doorway& doorway : kDoorways) {
        if (doorway.level != level) {
            level = doorway.level;
            int passes = 0;
            for (const Doorway& other : kDoorways) passes += other.level == level ? std::size(kWalks) : 0;
            StartLevel(level, passes);
            passStart = kStart;
        }
        GameObject* door = scene().Find("Doors/" + std::string(doorway.door));
        ASSERT_TRUE(door && door->GetComponentInChildren<Door>())
            << "level " << level << " has no door " << doorway.door;
        const CameraHandler& rig = *scene().FindObjectOfType<CameraHandler>();
        for (const Walk& walk : kWalks) {
            PlaceBefore(door->transform(), walk.view);
            double end = passStart + kPass;
            while (runtime().clock().unscaledTime < end - 1e-6) {
                runtime().FixedRateFrame();
                std::ostringstream where;
                where << "level " << level << ", " << doorway.door << ", the view at " << walk.view << " degrees"
                      << (walk.crouched ? ", crouched" : "") << ", at "
                      << runtime().clock().unscaledTime - passStart << " s";
                ASSERT_TRUE(CameraTouchesNothing(rig)) << where.str();
                ASSERT_TRUE(CameraInsideNoDrawnShape(rig)) << where.str();
                ASSERT_TRUE(TargetHiddenOnlyWhenNear(rig)) << where.str();
                ASSERT_TRUE(TargetInView(rig)) << where.str();
                ASSERT_TRUE(CameraLooksPastTheHead(rig)) << where.str();
            }
            Vec3 beyond = rig.target->position() - door->transform().position();
            EXPECT_GT(glm::dot(beyond, door->transform().forward()), 0.3f)
                << "level " << level << ": the walk at " << walk.view << " degrees"
                << (walk.crouched ? ", crouched," : "") << " did not get through " << doorway.door << ": he stopped "
                << glm::dot(beyond, door->transform().forward()) << " m past it";
            passStart = end;
        }
    }
}

}  // namespace
}  // namespace hb::test
