#pragma once

#include "controller/PressMode.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/LookSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace hb {

// The player's own choices, kept from run to run in their own file (SettingsFile), apart from
// the progress in the save. A choice the player never made is left out of the file: the game's
// own value holds, and a later version of the game may change it.
struct PlayerSettings {
    static constexpr size_t kMaxKeysPerAction = 4;
    static constexpr size_t kMaxKeyNameLength = 40;

    // Decibels, as the settings screen's sliders and the mixer's exposed parameters count them.
    std::optional<float> effectsVolume;
    std::optional<float> musicVolume;
    std::optional<float> voicesVolume;
    KeyBindings keys;
    KeyBindings pad{KeyBindings::Device::Gamepad};
    LookSettings look;
    // Degrees; none for the camera's own.
    std::optional<float> fieldOfView;
    // 0 (off) to 1 (as the game comes).
    float shakeStrength = 1.0f;
    float slowMotionStrength = 1.0f;
    bool radialBlur = true;
    // Of the HUD, its panels and the touch controls: 0.75 to 1.5.
    float uiScale = 1.0f;
    // The touch controls' own size (on top of the UI scale), 0.6 to 1, and opacity, 0.2 to 1.
    float touchSize = 1.0f;
    float touchOpacity = 1.0f;
    PressModes press;

    static constexpr float kMinFieldOfView = 40.0f;
    static constexpr float kMaxFieldOfView = 100.0f;

    bool operator==(const PlayerSettings&) const = default;

    // {"effectsVolume": -20, "keys": {"Jump": ["Space"]}, "pad": {"Jump": ["y"]}, "look": {"mouse": 1.5, ...},
    //  "view": {"fieldOfView": 75, "shake": 0, "slowMotion": 0.5, "radialBlur": false, "uiScale": 1.25},
    //  "touch": {"size": 0.8, "opacity": 0.5}, "press": {"crouch": "hold", "aim": "toggle"}}: only the
    // choices made.
    nlohmann::json ToJson() const;
    // Keys it does not know are passed over (a later version's choices); a known one with a value
    // it cannot take makes the whole document unreadable, with `error` naming the place
    // ("/musicVolume: expected decibels from -80 to 20, got \"loud\"").
    static std::optional<PlayerSettings> FromJson(const nlohmann::json& document, std::string& error);
};

}  // namespace hb
