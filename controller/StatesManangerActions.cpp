#include "controller/IPlayerHud.h"
#include "controller/Interactive.h"
#include "controller/Inventory.h"
#include "controller/StatesMananger.h"
#include "engine/scene/SceneInstance.h"

namespace hb {

namespace {
constexpr const char* kDefaultInteractLabel = "Interact";
}  // namespace

void StatesMananger::HandlePick() {
    bool inRange = inventory && inventory->FirstInteractable();
    states.canPick = states.onGround && !states.onReload && !states.isInteracting && !states.isAiming && inRange;
    if (states.canPick && inp.interactInput) inventory->FirstInteractable()->Interact(*this);

    Interactive* first = states.canPick && inventory ? inventory->FirstInteractable() : nullptr;
    std::string label = first ? first->interactionID : kDefaultInteractLabel;
    if (IPlayerHud* hud = CachedInstance<IPlayerHud>::Get()) hud->InteractiveButton(states.canPick || canTakeDown, label);
}

}  // namespace hb
