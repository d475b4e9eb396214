#pragma once

#include "ai/EnemyStatesManager.h"
#include "combat/Health.h"
#include "combat/WeaponHook.h"
#include "controller/FootstepHandler.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Physics.h"
#include "tests/controller/PlayerScenario.h"

#include <string>
#include <vector>

namespace hb::test {

// The shipped player on a small floor, half dirt and half wood, with a wall to walk against and
// one melee guard standing at (5, 0, 5) facing +z, the player 1.3 behind it holding the take-down
// weapon. Kills the guards report are collected.
class ActionsScenario {
public:
    explicit ActionsScenario(const std::string& script = "")
        : game_(script, Platform::Desktop, AssetDatabase::DefaultRoot(), Fixture("actions/Actions.json").string()) {
        EnemyStatesManager::OnEnemyKilled.Subscribe(
            this, [this](DeathBy by, guard::CharStates, EnemyStatesManager&) { kills.push_back(by); });
    }
    ~ActionsScenario() { EnemyStatesManager::OnEnemyKilled.Unsubscribe(this); }

    PlayerScenario& game() { return game_; }
    StatesMananger& player() { return game_.player(); }
    EnemyStatesManager& guard() { return *game_.runtime().scene().FindObjectOfType<EnemyStatesManager>(); }
    FootstepHandler& steps() { return *player().GetComponent<FootstepHandler>(); }
    const std::deque<AudioPlayRecord>& plays() { return game_.runtime().GetSystem<AudioSystem>().plays(); }
    int TakeDownType() { return player().anim->GetInteger(Statics::Instance().takeDownHash); }

    // Puts the player at `position` facing +z, as the scene does before the first frame.
    void PlacePlayer(const Vec3& position) {
        player().transform().SetPosition(position);
        player().transform().SetRotation(kIdentity);
        Physics::SyncTransforms();
    }

    CapturingLogSink log;
    std::vector<DeathBy> kills;

private:
    PlayerScenario game_;
};

}  // namespace hb::test
