/*
 * Runs a guard scene without a window and records what its guards announce. The constructor loads
 * the scene and subscribes to three static events; a test then places the player, advances time
 * with Frames or Seconds, and reads the counters, kills and transitions. Since the events are
 * static and outlive a scenario, the destructor has to unsubscribe, or a later scenario's guards
 * would call into a destroyed object.
 */
#pragma once

#include "ai/EnemyStatesManager.h"
#include "combat/Health.h"
#include "engine/data/AssetDatabase.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::test {

// A headless game on one of the guard fixtures, played with the shipped guard templates, and a
// stand-in player (tagged, on the player layer, with a Health) that tests move by hand.
class GuardScenario {
public:
    explicit GuardScenario(const std::string& scene) : runtime_(Options()) {
        Log::SetConsoleEnabled(false);
        // An EXPECT, since the fatal ASSERT macros cannot be used in a constructor; a failed load
        // is reported and the test goes on.
        EXPECT_TRUE(runtime_.LoadSceneNow(Fixture("ai/scenes/" + scene).string())) << scene;
        EnemyStatesManager::OnPlayerSighted.Subscribe(this, [this] { ++sighted; });
        EnemyStatesManager::OnPlayerCaught.Subscribe(this, [this] { ++caught; });
        EnemyStatesManager::OnEnemyKilled.Subscribe(this, [this](DeathBy by, guard::CharStates state,
                                                                 EnemyStatesManager& guard) {
            // Keeps the guard's name rather than a pointer, so the record stays valid after the
            // dead guard is removed from the scene.
            kills.push_back({by, state, guard.gameObject().name, runtime_.clock().time});
        });
    }
    ~GuardScenario() {
        EnemyStatesManager::OnPlayerSighted.Unsubscribe(this);
        EnemyStatesManager::OnPlayerCaught.Unsubscribe(this);
        EnemyStatesManager::OnEnemyKilled.Unsubscribe(this);
    }

    struct Kill {
        DeathBy by;
        guard::CharStates state;
        std::string guard;
        double time;
    };

    Runtime& runtime() { return runtime_; }
    // The first part of the path names a root object and the rest is looked up below it:
    // "Routes/Line" finds the root "Routes", then "Line" under its transform. Returns null if
    // nothing matches.
    GameObject* Find(const std::string& path) {
        for (GameObject* root : runtime_.scene().Roots()) {
            if (root->name == path) return root;
            // rfind at position 0 is a prefix test, and the added slash keeps a root "Route" from
            // matching "Routes/Line".
            if (path.rfind(root->name + "/", 0) == 0)
                if (Transform* found = root->transform().Find(path.substr(root->name.size() + 1)))
                    return &found->gameObject();
        }
        return nullptr;
    }
    // The named object must exist and carry an EnemyStatesManager.
    EnemyStatesManager& guard(const std::string& name = "Guard") {
        GameObject* object = Find(name);
        EXPECT_TRUE(object) << name;
        return *object->GetComponent<EnemyStatesManager>();
    }
    GameObject& player() { return *Find("Player"); }
    Health& playerHealth() { return *player().GetComponent<Health>(); }
    void PlacePlayer(const Vec3& position) { player().transform().SetPosition(position); }
    void Crouch() {
        auto* capsule = player().GetComponent<CapsuleCollider>();
        capsule->height = 0.9f;
        // Half the new height, which keeps the capsule's foot at 0 and its top at 0.9, below a 1.2
        // m crate.
        capsule->center = Vec3(0.0f, 0.45f, 0.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.FixedRateFrame();
    }
    // Holds the guard where it stands, blind until then, so that the distance and angle to the
    // player stay what a test set; it looks again from the next frame.
    void HoldGuardInPlace(const std::string& name = "Guard") {
        EnemyStatesManager& held = guard(name);
        held.hasSight = false;
        Frames(2);
        // Switched off while the guard is still blind, and one more blind frame follows. The first
        // frame with sight is therefore the caller's own, which lets a test expect exactly 10
        // sightings in 10 frames.
        held.nav->SetEnabled(false);
        Frames(1);
        held.hasSight = true;
    }
    void Seconds(double seconds) { runtime_.RunFor(seconds); }
    double time() { return runtime_.clock().time; }

    // "patrol → alert (noise)" and the like, oldest first.
    std::vector<std::string> Transitions(const std::string& name = "Guard") {
        std::vector<std::string> out;
        for (const auto& transition : guard(name).recentTransitions()) out.push_back(transition.Describe());
        return out;
    }

    // Declared before runtime_, so it is constructed first and destroyed after it.
    CapturingLogSink log;
    int sighted = 0;
    int caught = 0;
    std::vector<Kill> kills;

private:
    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = AssetDatabase::DefaultRoot();
        // A fixed seed makes the runtime's random draws repeat from run to run.
        options.seed = 7;
        return options;
    }

    Runtime runtime_;
};

}  // namespace hb::test
