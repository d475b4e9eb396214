#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace hb {

// The buttons and axes that the input layer answers for, with the values an axis can take.
// Every back end fills these names; scripted input is checked against them.
class InputNames {
public:
    struct Axis {
        std::string_view name;
        float limit;  // values lie in -limit..limit
    };

    static const std::vector<std::string_view>& Buttons();
    static const std::vector<Axis>& Axes();

    static bool IsButton(std::string_view name);
    static std::optional<Axis> FindAxis(std::string_view name);
};

}  // namespace hb
