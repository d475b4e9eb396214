#pragma once

#include "engine/audio.h"
#include "engine/backend/audio/LoopbackAudioBackend.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hb::test {

struct Levels {
    double left = 0.0;
    double right = 0.0;
};

// Root-mean-square level of each channel of interleaved stereo samples.
inline Levels LevelsOf(const std::vector<float>& samples) {
    Levels levels;
    size_t frames = samples.size() / 2;
    if (frames == 0) return levels;
    for (size_t i = 0; i < frames; ++i) {
        levels.left += samples[2 * i] * samples[2 * i];
        levels.right += samples[2 * i + 1] * samples[2 * i + 1];
    }
    levels.left = std::sqrt(levels.left / static_cast<double>(frames));
    levels.right = std::sqrt(levels.right / static_cast<double>(frames));
    return levels;
}

// A headless runtime on the audio fixtures whose sound goes to a loopback device, so that
// tests hear what the game would play.
class AudioTest : public ::testing::Test {
protected:
    static Runtime::Options FixtureOptions() {
        Runtime::Options options;
        options.assetsRoot = Fixture("audio");
        return options;
    }

    void SetUp() override {
        std::string error;
        std::unique_ptr<LoopbackAudioBackend> device = LoopbackAudioBackend::Open(error);
        ASSERT_TRUE(device) << error;
        loopback = device.get();
        AudioSystem::Get()->UseBackend(std::move(device));
        ASSERT_TRUE(runtime.LoadSceneNow("Mixing"));
    }

    AudioSource& Source(const std::string& path) {
        GameObject* object = runtime.scene().Find(path);
        EXPECT_TRUE(object) << path;
        return *object->GetComponent<AudioSource>();
    }

    // Runs the game for `seconds` and returns what it played, leaving out the first frame,
    // in which OpenAL ramps changed gains.
    std::vector<float> Listen(double seconds) {
        loopback->TakeCapture();
        runtime.FixedRateFrame();
        loopback->TakeCapture();
        runtime.RunFor(seconds);
        return loopback->TakeCapture();
    }
    Levels ListenLevels(double seconds = 0.2) { return LevelsOf(Listen(seconds)); }

    CapturingLogSink log;
    Runtime runtime{FixtureOptions()};
    LoopbackAudioBackend* loopback = nullptr;
};

}  // namespace hb::test
