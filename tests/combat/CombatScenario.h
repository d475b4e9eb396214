#pragma once

#include "combat/Health.h"
#include "combat/Weapon.h"
#include "combat/WeaponHook.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "quests/Quest.h"
#include "tests/combat/CombatDoubles.h"
#include "tests/controller/PlayerScenario.h"

#include <memory>
#include <string>
#include <vector>

namespace hb::test {

// The shipped player on a small range (tests/fixtures/combat/scenes/Range.json): a floor, a quest
// registry that gives the player its weapons and a dummy with a Health, a body and a "Head", out
// of the way until a test puts it where the player aims.
class CombatScenario {
public:
    static constexpr float kTargetDistance = 8.0f;

    // `weapons` replaces the quest's mission list before the player arms itself.
    explicit CombatScenario(const std::string& script, std::vector<std::string> weapons = {"pistol", "rifle", "baton", "takedown"})
        : game_(script, Platform::Desktop, AssetDatabase::DefaultRoot(), Fixture("combat/scenes/Range.json").string()) {
        EXPECT_TRUE(game_.loaded());
        if (!game_.loaded()) return;
        game_.runtime().scene().FindObjectOfType<Quest>()->missionWeapons = std::move(weapons);
        game_.Frames(1);
    }

    PlayerScenario& game() { return game_; }
    StatesMananger& player() { return game_.player(); }
    WeaponsManager& weapons() { return player().w_manager; }
    RuntimeWeapon& held() { return *weapons().curWeapon; }
    GameObject& dummy() { return *game_.runtime().scene().Find("Dummy"); }
    Health& dummyHealth() { return *dummy().GetComponent<Health>(); }
    KillableDouble& dummyKiller() { return *dummy().GetComponent<KillableDouble>(); }

    // The ray a shot takes now: from the main camera through the centre of the screen.
    CameraRay AimRay() {
        return Camera::main()->ScreenPointToRay(
            Vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f));
    }
    // Moves the dummy so that the shot's ray meets its point `local` (in the dummy's space).
    Vec3 PutDummyInSights(const Vec3& local, float distance = kTargetDistance) {
        CameraRay ray = AimRay();
        Vec3 point = ray.origin + ray.direction * distance;
        dummy().transform().SetPosition(point - local);
        Physics::SyncTransforms();
        return point;
    }
    // An object that records alerts, with a small collider at `position`.
    AlertableDouble& Listener(const std::string& name, const Vec3& position) {
        GameObject& object = game_.runtime().scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>()->radius = 0.2f;
        Physics::SyncTransforms();
        return *object.AddComponent<AlertableDouble>();
    }
    // Runs frames until the held weapon's magazine changes (at most `limit`); the frames run.
    int FramesUntilAmmoChanges(int limit = 200) {
        int before = held().curAmmo;
        for (int frame = 1; frame <= limit; ++frame) {
            game_.Frames(1);
            if (held().curAmmo != before) return frame;
        }
        return -1;
    }

private:
    PlayerScenario game_;
};

}  // namespace hb::test
