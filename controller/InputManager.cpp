/*
 * Gives access to the scene's input manager through a cached lookup and lets scene data set its
 * currentInput string.
 */
#include "controller/InputManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneInstance.h"

namespace hb {

HB_REGISTER(InputManager);

void InputManager::Describe(TypeBuilder<InputManager>& type) { type.Field("currentInput", &InputManager::currentInput); }

InputManager* InputManager::Instance() {
    return CachedInstance<InputManager>::Get("There is no input manager in the scene");
}

}  // namespace hb
