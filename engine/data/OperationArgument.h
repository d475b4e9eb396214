#pragma once

#include "engine/scene/Ref.h"

#include <string>
#include <variant>

namespace hb {

class GameObject;

// The optional argument of an operation called from an event list, checked when the scene loads.
struct OperationArgument {
    std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>> value;
};

}  // namespace hb
