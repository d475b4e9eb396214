#pragma once

#include "combat/RuntimeReferences.h"
#include "combat/Weapon.h"
#include "controller/AnimatorHook.h"
#include "controller/CameraHandler.h"
#include "controller/InputHandler.h"
#include "controller/StatesMananger.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hb::test {

// One frame of the headless game: the fixtures run at 31 frames per second.
inline constexpr float kFrame = 1.0f / 31.0f;

// Options of a headless game on `root` (the controller fixtures by default) playing `script`.
inline Runtime::Options ScriptedOptions(const std::string& script,
                                        const std::filesystem::path& root = Fixture("controller"),
                                        Platform platform = Platform::Desktop) {
    Runtime::Options options;
    options.assetsRoot = root;
    options.platform = platform;
    std::string error;
    options.inputScript = InputScript::Parse(script, "test script", error);
    EXPECT_TRUE(options.inputScript) << error;
    return options;
}

// A headless game driven by a scripted input text: by default on the controller fixtures' flat
// scene (exact tuning values, no animator), or on the shipped test level with the real player.
class PlayerScenario {
public:
    explicit PlayerScenario(const std::string& script = "", Platform platform = Platform::Desktop)
        : PlayerScenario(script, platform, Fixture("controller"), Fixture("controller/scenes/Flat.json").string()) {}

    static constexpr const char* kTestRange = "TestRange";

    PlayerScenario(const std::string& script, Platform platform, const std::filesystem::path& assetsRoot,
                   const std::string& scene)
        : runtime_(ScriptedOptions(script, assetsRoot, platform)) {
        Log::SetConsoleEnabled(false);
        loaded_ = runtime_.LoadSceneNow(scene);
    }
    static std::unique_ptr<PlayerScenario> OnTestRange(const std::string& script) {
        return std::make_unique<PlayerScenario>(script, Platform::Desktop, AssetDatabase::DefaultRoot(), kTestRange);
    }

    bool loaded() const { return loaded_; }
    Runtime& runtime() { return runtime_; }
    StatesMananger& player() { return *runtime_.scene().FindObjectOfType<StatesMananger>(); }
    InputHandler& handler() { return *runtime_.scene().FindObjectOfType<InputHandler>(); }
    CameraHandler& rig() { return *runtime_.scene().FindObjectOfType<CameraHandler>(); }
    Rigidbody& body() { return *player().rigid; }
    Camera& camera() { return *Camera::main(); }
    ControllerStates& flags() { return player().states; }

    // Runs whole frames until `seconds` of unscaled time have passed since the start.
    void RunUntil(double seconds) {
        double left = seconds - runtime_.clock().unscaledTime;
        if (left > 0.0) runtime_.RunFor(left);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.FixedRateFrame();
    }

    // Puts a weapon of the fixture's kinds in the player's hand, as the weapon set-up will.
    std::shared_ptr<RuntimeWeapon> Hold(const std::string& weaponFile) {
        std::string error;
        auto weapon = runtime_.assets().Load<Weapon>(weaponFile, error);
        EXPECT_TRUE(weapon) << error;
        auto held = references_.WeaponToRuntimeWeapon(weapon);
        player().w_manager.curWeapon = held;
        if (player().animHook) player().animHook->EquipWeapon(held);
        return held;
    }

    float HorizontalSpeed() {
        Vec3 v = body().velocity();
        return glm::length(Vec3(v.x, 0.0f, v.z));
    }

private:
    Runtime runtime_;
    RuntimeReferences references_;
    bool loaded_ = false;
};

}  // namespace hb::test
