#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Names the scene's current kind of input; nothing in the game reads it yet.
class InputManager : public Component {
    HB_TYPE(InputManager, Component)

public:
    static void Describe(TypeBuilder<InputManager>& type);

    std::string currentInput;

    // The scene's one InputManager, searched on first use and cached; none, with an error line,
    // when the scene has none.
    static InputManager* Instance();
};

}  // namespace hb
