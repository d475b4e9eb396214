// The guard's state changes as a careless player causes them, on the open floor of Open.json:
// the melee guard stands at the origin facing +z, attack range 4, view 60 degrees either side,
// trigger volume 12. The numbers the tests wait for are the game's rules (a search lasts 5 s, the
// attack turn is 0 within 5 degrees and twice the angle beyond), not the code's constants.
#include "combat/IAlertable.h"
#include "controller/ISoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/ai/GuardScenario.h"

#include <algorithm>
#include <cmath>

namespace hb::test {

// The level's sound manager as the guards see it: counts the sight sounds.
class SightSoundCounter : public Component, public ISoundManager {
    HB_TYPE(SightSoundCounter, Component)

public:
    int sightSounds = 0;
    void PlayPickSound() override {}
    void PlayTakeDownSound() override {}
    void PlaySightSound() override { ++sightSounds; }
};

HB_REGISTER(SightSoundCounter);

namespace {

using guard::CharStates;

constexpr float kSearchSeconds = 5.0f;
constexpr float kDegree = 0.017453292f;

// In front of the guard, within its view, and behind it, inside its volume but out of view.
const Vec3 kInView(0.0f, 0.0f, 8.0f);
const Vec3 kBehind(0.0f, 0.0f, -5.0f);

bool Contains(const std::vector<std::string>& transitions, const std::string& part) {
    return std::any_of(transitions.begin(), transitions.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Runs until the guard is in `state`, at most `seconds`; true when it got there.
bool RunUntilState(GuardScenario& game, CharStates state, double seconds) {
    double end = game.time() + seconds;
    while (game.guard().state() != state && game.time() < end) game.Frames(1);
    return game.guard().state() == state;
}

// Seen from 8 m and then hidden behind the guard's back: it runs to where it saw the player,
// never attacks a player it cannot see however near it comes, and searches there.
TEST(GuardStateTest, AChasedPlayerWhoHidesIsSearchedForWhereLastSeenAndNeverAttacked) {
    GuardScenario game("Open.json");
    game.PlacePlayer(kInView);
    game.Frames(3);
    ASSERT_EQ(game.guard().state(), CharStates::chase);
    game.PlacePlayer(kBehind);
    ASSERT_TRUE(RunUntilState(game, CharStates::search, 8.0));
    EXPECT_LT(glm::length(game.guard().transform().position() - kInView), 2.0f);
    EXPECT_EQ(game.Transitions().back(), "chase → search (lost)");
    EXPECT_FALSE(Contains(game.Transitions(), "attack")) << "within attack range of the spot, but the player is not in sight";
}

// Caught at 3 m, the player steps back out of the attack range or behind the guard.
TEST(GuardStateTest, AnAttackTurnsToAChaseWhenThePlayerLeavesTheAttackRangeOrTheView) {
    struct Case {
        const char* what;
        Vec3 to;
        const char* transition;
    };
    for (const Case& c : {Case{"out of range, in view", kInView, "attack → chase (sighted)"},
                          Case{"behind the guard", Vec3(0.0f, 0.0f, -3.0f), "attack → chase (lost)"}}) {
        SCOPED_TRACE(c.what);
        GuardScenario game("Open.json");
        game.PlacePlayer(Vec3(0.0f, 0.0f, 3.0f));
        game.HoldGuardInPlace();
        game.Frames(2);
        ASSERT_EQ(game.guard().state(), CharStates::attack);
        game.PlacePlayer(c.to);
        game.Frames(2);
        EXPECT_EQ(game.guard().state(), CharStates::chase);
        EXPECT_TRUE(Contains(game.Transitions(), c.transition));
    }
}

// A search lasts 5 s from the last sighting: a sighting in the middle of one starts the count
// again, so the search that follows it is a whole one.
TEST(GuardStateTest, ASightingStartsTheFiveSecondSearchAgain) {
    GuardScenario game("Open.json");
    game.Frames(2);
    IAlertable* alertable = game.guard().bodyCollider->gameObject().GetComponentInParent<IAlertable>();
    ASSERT_TRUE(alertable);
    alertable->ToAlert(game.guard().transform().position());
    ASSERT_TRUE(RunUntilState(game, CharStates::search, 0.5));
    double firstStart = game.time();
    game.Seconds(3.0);
    ASSERT_EQ(game.guard().state(), CharStates::search);

    game.PlacePlayer(kInView);
    game.Frames(1);
    ASSERT_EQ(game.guard().state(), CharStates::chase);
    game.PlacePlayer(kBehind);
    ASSERT_TRUE(RunUntilState(game, CharStates::search, 8.0));
    double secondStart = game.time();
    ASSERT_TRUE(RunUntilState(game, CharStates::patrol, 8.0));
    EXPECT_NEAR(game.time() - secondStart, kSearchSeconds, 0.1) << "the first search began at " << firstStart;
}

// While attacking, the guard's turn towards the player drives "horizontal": nothing within 5
// degrees of straight ahead, twice the signed angle in radians beyond (positive to the right).
TEST(GuardStateTest, TheAttackTurnWritesHorizontalFromTheAngleToThePlayer) {
    struct Case {
        float degrees;
        float horizontal;
    };
    for (const Case& c : {Case{3.0f, 0.0f}, Case{30.0f, 60.0f * kDegree}, Case{-30.0f, -60.0f * kDegree}}) {
        SCOPED_TRACE(c.degrees);
        GuardScenario game("Open.json");
        const float distance = 3.0f;
        game.PlacePlayer(Vec3(distance * std::sin(c.degrees * kDegree), 0.0f, distance * std::cos(c.degrees * kDegree)));
        game.HoldGuardInPlace();
        game.Frames(3);
        ASSERT_EQ(game.guard().state(), CharStates::attack);
        EXPECT_NEAR(game.guard().anim->GetFloat("horizontal"), c.horizontal, 0.02f);
    }
}

// Every frame that a look sees the player beyond the attack range restarts the sight sound; a
// catch within the range plays none.
TEST(GuardStateTest, TheSightSoundRestartsOnEveryFrameOfAChaseSightingOnly) {
    for (float distance : {8.0f, 3.0f}) {
        SCOPED_TRACE(distance);
        GuardScenario game("Open.json");
        SightSoundCounter& sounds = *game.runtime().scene().CreateObject("Sounds").AddComponent<SightSoundCounter>();
        game.PlacePlayer(Vec3(0.0f, 0.0f, distance));
        game.HoldGuardInPlace();
        game.Frames(10);
        EXPECT_EQ(sounds.sightSounds, distance > 4.0f ? 10 : 0);
    }
}

}  // namespace
}  // namespace hb::test
