// Who the alarm reaches, and the failure zone that shows its message without ending the level.
#include "combat/IAlertable.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "flow/EndLevelTrigger.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowScenario.h"

namespace hb {

// Stands in for a guard: remembers where it was sent.
class AlertProbe : public Component, public IAlertable {
    HB_TYPE(AlertProbe, Component)

public:
    void ToAlert(const Vec3& position) override { sentTo.push_back(position); }
    // One entry for each call, in order, so a second alarm shows up as a second position.
    std::vector<Vec3> sentTo;
};

HB_REGISTER(AlertProbe);

namespace test {
namespace {

using AlarmAndFailureZoneTest = FlowScenario;

TEST_F(AlarmAndFailureZoneTest, EachAlarmSendsEveryActiveGuardToThePlayer) {
    Start(LevelFixture());
    Run(0.1);
    auto& awake = *scene().CreateObject("GuardA").AddComponent<AlertProbe>();
    auto& disabled = *scene().CreateObject("GuardB").AddComponent<AlertProbe>();
    disabled.SetEnabled(false);
    GameObject& away = scene().CreateObject("GuardC");
    auto& inactive = *away.AddComponent<AlertProbe>();
    away.SetActive(false);
    // Read before the alarms, with no frame run until the comparison, so the positions can be
    // compared exactly.
    Vec3 player = Object("Player").transform().position();

    // Two alarms stay below the third, which would fail the level, and show that the guards are
    // told again each time.
    LevelManager::Instance()->SoundTheAlarm();
    LevelManager::Instance()->SoundTheAlarm();
    EXPECT_EQ(awake.sentTo, (std::vector<Vec3>{player, player}));
    EXPECT_TRUE(disabled.sentTo.empty());
    EXPECT_TRUE(inactive.sentTo.empty());
    EXPECT_FALSE(log_.ContainsError("There is no sound manager in the scene"));
}

TEST_F(AlarmAndFailureZoneTest, AFailureZoneRaisesTheFailureEachTimeButDecidesNothing) {
    Start(LevelFixture());
    Run(0.1);
    GameObject& zone = scene().CreateObject("Zone");
    auto& trigger = *zone.AddComponent<EndLevelTrigger>();
    trigger.tagName = "Player";
    trigger.msg = "You fell into the pool.";
    int raised = 0;
    // The panel looks the same after one failure as after two, so a listener counts how often the
    // event is raised.
    LevelManager::Instance()->OnLevelFailed.AddListener([&] { ++raised; });
    Collider& player = *Object("Player").GetComponent<Collider>();
    Collider& other = *Object("Furniture/Sofa").GetComponent<Collider>();

    // The handler is called directly instead of moving bodies into the zone, so the number and
    // order of touches are exact. The sofa does not carry the tag in tagName and is ignored.
    trigger.OnTriggerEnter(other);
    EXPECT_EQ(raised, 0) << "only the tagged body sets it off";
    trigger.OnTriggerEnter(player);
    trigger.OnTriggerEnter(player);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(Shown("LevelUI/FailedPanel"));
    EXPECT_EQ(Object("LevelUI/FailedPanel/Reason").GetComponent<Text>()->text, "You fell into the pool.");
    // A decided failure would set gameover, ask for an interstitial and record the level as
    // cleared. None of these may follow from the zone, though its panel and message are shown.
    EXPECT_FALSE(LevelManager::Instance()->gameover);
    EXPECT_EQ(AdRequests("interstitial"), 0);
    EXPECT_FALSE(SavedData()->levels[0]->cleared);
}

// The player walks on under "Level complete!" into the zone: the won level shows no failure.
TEST_F(AlarmAndFailureZoneTest, AFailureZoneIsQuietOnceTheLevelIsOver) {
    Start(LevelFixture());
    Run(0.1);
    auto& trigger = *scene().CreateObject("Zone").AddComponent<EndLevelTrigger>();
    trigger.tagName = "Player";
    trigger.msg = "You fell into the pool.";
    // The outcome has to be decided before the zone is touched; the listener added afterwards then
    // counts only what the zone raises.
    LevelManager::Instance()->LevelComplete();
    int raised = 0;
    LevelManager::Instance()->OnLevelFailed.AddListener([&] { ++raised; });
    // The text is kept so that the last check can show the zone did not even write its message
    // into the hidden panel.
    std::string reason = Object("LevelUI/FailedPanel/Reason").GetComponent<Text>()->text;

    trigger.OnTriggerEnter(*Object("Player").GetComponent<Collider>());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Shown("LevelUI/CompletePanel"));
    EXPECT_FALSE(Shown("LevelUI/FailedPanel"));
    EXPECT_EQ(Object("LevelUI/FailedPanel/Reason").GetComponent<Text>()->text, reason);
}

}  // namespace
}  // namespace test
}  // namespace hb
