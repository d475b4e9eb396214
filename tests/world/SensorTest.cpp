/*
 * Puts the player inside or outside a motion sensor and checks when it raises the alarm. Entering
 * starts a repeated sampling that logs "sensing" and builds up a count; when the count is full and
 * the player is upright, the alarm sounds and the lamp shows the alert. The tests read this from
 * outside, through the audio play records, the log and the lamp state. Leaving, or EndSensor,
 * stops the sampling but keeps the count.
 */
#include "engine/ui/Text.h"
#include "tests/world/HouseScenario.h"
#include "world/MotionSensor.h"
#include "world/StatusLamp.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

const Vec3 kInTheSensor(0.0f, 0.0f, 9.0f);
const Vec3 kOutside(0.0f, 0.0f, 13.0f);
constexpr const char* kFailedText = "Avoid Walking Near Mation Sensors";

// Seconds of game time of each detection, as the siren heard it.
std::vector<double> Detections(HouseScenario& house) {
    // The records cover other clips as well, so only the alarm's are kept.
    std::vector<double> times;
    for (const AudioPlayRecord& play : house.game().runtime().GetSystem<AudioSystem>().plays())
        if (play.clip == "audio/Alarm.wav") times.push_back(play.time);
    return times;
}

TEST(SensorTest, AnUprightPlayerTripsTheSensorAfterTwoSecondsACrouchingOneDoesNot) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<double> detections;  // seconds after entering
    };
    // A press toggles the crouch, so the release at 0.1 changes nothing and the press at 3.5
    // stands the player up. The player enters a little after 0.3, so a detection 3.3 seconds later
    // falls just after that press: time spent crouching already counted towards the two seconds.
    for (const Case& c : {Case{"upright", "", {2.0, 4.0}},
                          Case{"crouching", "0.0 press Jump\n", {}},
                          Case{"stands up after three seconds", "0.0 press Jump\n0.1 release Jump\n3.5 press Jump\n", {3.3}}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house(c.script);
        ASSERT_TRUE(house.loaded());
        StatusLamp& lamp = house.Get<StatusLamp>("Sensor");
        house.RunUntil(0.3);
        EXPECT_EQ(lamp.state(), StatusLamp::LampState::idle);
        house.Teleport(kInTheSensor);
        // Gives the sensor time to notice the teleported player before the entry time is read.
        house.Frames(2);
        double entered = house.game().runtime().clock().time;
        EXPECT_EQ(lamp.state(), StatusLamp::LampState::watching);
        house.RunUntil(4.9);

        std::vector<double> times = Detections(house);
        // Must stop the test on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(times.size(), c.detections.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - entered, c.detections[i], 0.12) << i;
        EXPECT_EQ(house.Get<Text>("Player/Hud/Failed").text, c.detections.empty() ? "" : kFailedText);
        // Holds for the crouching case too: about 4.5 seconds at one sample every 0.2 seconds or
        // so. Crouching prevents the alarm, not the sampling.
        EXPECT_GE(house.log().Count("sensing"), 22);
    }
}

TEST(SensorTest, TheLampShowsTheAlertAndLeavingStopsTheSampling) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    StatusLamp& lamp = house.Get<StatusLamp>("Sensor");
    MotionSensor& sensor = house.Get<MotionSensor>("Sensor");
    house.Teleport(kInTheSensor);
    // The player is inside from the start, so the first detection is due near 2.0 and the second
    // only near 4.0.
    house.RunUntil(2.2);
    ASSERT_EQ(Detections(house).size(), 1u);
    EXPECT_EQ(lamp.state(), StatusLamp::LampState::alert);
    house.RunUntil(3.0);
    house.Teleport(kOutside);
    house.Frames(2);
    EXPECT_EQ(lamp.state(), StatusLamp::LampState::idle);
    int samples = house.log().Count("sensing");
    float count = sensor.SenseTime();
    house.RunUntil(5.0);
    EXPECT_EQ(house.log().Count("sensing"), samples);
    EXPECT_FLOAT_EQ(sensor.SenseTime(), count) << "the count carries over to the next start";
}

TEST(SensorTest, EachStartAddsASamplingAndOneEndStopsThemAll) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    MotionSensor& sensor = house.Get<MotionSensor>("Sensor");
    house.Teleport(kInTheSensor);
    house.Frames(2);
    // Entering has already started one sampling, so this call makes two running side by side on
    // one count.
    sensor.StartSensor();
    house.RunUntil(1.1);
    EXPECT_EQ(Detections(house).size(), 1u) << "two samplings reach the count in half the time";
    sensor.EndSensor();
    int samples = house.log().Count("sensing");
    house.RunUntil(2.0);
    EXPECT_EQ(house.log().Count("sensing"), samples);
}

TEST(SensorTest, SamplingWithoutThePlayerDoesNothing) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.Frames(2);
    MotionSensor& sensor = house.Get<MotionSensor>("Sensor");
    // Started by hand while the player is elsewhere. The sampling must give up before it logs or
    // counts, so both stay at zero.
    sensor.StartSensor();
    house.RunUntil(3.0);
    EXPECT_EQ(house.log().Count("sensing"), 0);
    EXPECT_TRUE(Detections(house).empty());
    EXPECT_FLOAT_EQ(sensor.SenseTime(), 0.0f);
}

}  // namespace
}  // namespace hb::test
