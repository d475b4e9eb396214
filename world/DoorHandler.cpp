/*
 * Unlocks the listed doors at scene start, which spares openers the item but swings nothing open;
 * empty entries are skipped.
 */
#include "world/DoorHandler.h"

#include "engine/data/TypeBuilder.h"
#include "world/Door.h"

namespace hb {

HB_REGISTER(DoorHandler);

void DoorHandler::Describe(TypeBuilder<DoorHandler>& type) { type.Field("doorsToUnlock", &DoorHandler::doorsToUnlock); }

void DoorHandler::Start() {
    for (const Ref<Door>& door : doorsToUnlock)
        if (door) door->UnlockDoor();
}

}  // namespace hb
