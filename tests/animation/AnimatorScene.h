#pragma once

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/time/Runtime.h"
#include "tests/support/Probe.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace hb::test {

// A headless runtime on the animation fixtures, with helpers to make animated objects and to
// run frames of an exact length (1/8 s: sums of it stay exact in floats).
class AnimatorScene {
public:
    static constexpr double kFrame = 0.125;

    AnimatorScene() : runtime_(Options()) {}

    Runtime& runtime() { return runtime_; }
    Scene& scene() { return runtime_.scene(); }

    // An object with an animator playing `controller` (a fixture file), a child "Dial" and,
    // when asked, a probe that receives the fixture clips' "Hit" events.
    Animator& Make(const std::string& name, const std::string& controller = "controllers/Timing.json",
                   bool withReceiver = true) {
        GameObject& object = scene().CreateObject(name);
        scene().CreateObject("Dial", &object.transform());
        if (withReceiver) object.AddComponent<Probe>();
        auto* animator = object.AddComponent<Animator>();
        animator->runtimeAnimatorController = Load<AnimatorController>(runtime_.assets(), controller);
        return *animator;
    }

    template <class T>
    static std::shared_ptr<T> Load(AssetDatabase& assets, const std::string& name) {
        std::string error;
        auto asset = assets.Load<T>(name, error);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    void Run(double realSeconds) {
        for (double t = 0.0; t + 1e-9 < realSeconds; t += kFrame) runtime_.Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.Frame(kFrame);
    }

private:
    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = Fixture("animation");
        return options;
    }

    Runtime runtime_;
};

}  // namespace hb::test
