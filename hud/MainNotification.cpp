/*
 * Registers the main pop-up type under the engine's type system.
 */
#include "hud/MainNotification.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(MainNotification);

}  // namespace hb
