#include "engine/input/InputNames.h"

#include <algorithm>

namespace hb {

namespace {
// Sticks and movement keys give -1..1. Look axes are turns in degrees per frame: a mouse flung
// across a screen in one frame stays well under half a turn. The wheel moves in tenths a notch.
constexpr float kStick = 1.0f;
constexpr float kLookPerFrame = 180.0f;
constexpr float kWheelPerFrame = 10.0f;
}  // namespace

const std::vector<std::string_view>& InputNames::Buttons() {
    static const std::vector<std::string_view> names{"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"};
    return names;
}

const std::vector<InputNames::Axis>& InputNames::Axes() {
    static const std::vector<Axis> axes{{"Horizontal", kStick},
                                        {"Vertical", kStick},
                                        {"Mouse X", kLookPerFrame},
                                        {"Mouse Y", kLookPerFrame},
                                        {"Mouse ScrollWheel", kWheelPerFrame}};
    return axes;
}

bool InputNames::IsButton(std::string_view name) {
    const auto& names = Buttons();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<InputNames::Axis> InputNames::FindAxis(std::string_view name) {
    for (const Axis& axis : Axes())
        if (axis.name == name) return axis;
    return std::nullopt;
}

}  // namespace hb
