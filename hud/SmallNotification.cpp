/*
 * Registers the small pop-up type and exposes its notifType as a data field.
 */
#include "hud/SmallNotification.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(SmallNotification);

void SmallNotification::Describe(TypeBuilder<SmallNotification>& type) {
    type.Field("notifType", &SmallNotification::notifType);
}

}  // namespace hb
