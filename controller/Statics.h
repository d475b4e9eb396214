#pragma once

#include "engine/physics/LayerMask.h"

#include <string>

namespace hb {

// The layers the game's code relies on, by the names the build list gives them
// (assets/build.json, "layers"; a test holds the two together).
struct GameLayers {
    // "Ignore Raycast": the volumes in which the player can use something (pick-ups, doors,
    // zones, sensors); the player's body enters them, but no shot, probe or step ray stops at them.
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kPlayer = 8;    // "Player": shots pass through it; the player's ground check too
    static constexpr int kNoGround = 9;  // "NoGround": no ground check stands on it
    // Unnamed in the build list: the guards' ground check does not stand on it, the player's does.
    static constexpr int kNoGuardGround = 10;
    static constexpr int kController = 11;  // "Controller": the player's foot triggers
    // "Sight": a guard's perception volume; it meets only the player's layer and no shot,
    // take-down probe or ground check meets it.
    static constexpr int kSight = 12;
    // "DormantRagdoll": a living guard's bones (kinematic triggers), which meet no layer and are
    // found only by queries (shots); the bones of a dead guard take the guard's layer.
    static constexpr int kDormantRagdoll = 13;
};

// The controller's name table: input names, animation-parameter identifiers, the player's tag
// and the gunfire mask. One record for the whole run, created on first use, never changed.
struct Statics {
    static const Statics& Instance();

    std::string playerTag = "Player";
    std::string verticalInput = "Vertical";
    std::string horizontalInput = "Horizontal";
    std::string horizontalMouse = "Mouse X";
    std::string verticalMouse = "Mouse Y";
    std::string fireInput = "Fire1";
    std::string aimInput = "Fire2";
    std::string crouchInput = "Jump";
    std::string sprintInput = "Fire3";
    std::string pauseInput = "Cancel";

    int horizontalHash;
    int verticalHash;
    int aimHash;
    int crouchHash;
    int runHash;
    int gunTypeHash;
    int takeDownHash;
    int reloadHash;
    int attackHash;
    int groundedHash;

    // Every layer but the player's, the guards' sight volumes and the use volumes: what the
    // player's gunshot ray and its noise can meet.
    LayerMask shootLayer = LayerMask::AllExcept({GameLayers::kIgnoreRaycast, GameLayers::kPlayer, GameLayers::kSight});
    // What a guard's gunshot ray can hit: the player's body and head too.
    LayerMask guardShootLayer = LayerMask::AllExcept({GameLayers::kIgnoreRaycast, GameLayers::kSight});

private:
    Statics();
};

}  // namespace hb
