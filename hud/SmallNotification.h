#pragma once

#include "hud/GameplayNotification.h"
#include "hud/SmallNotifType.h"

namespace hb {

template <class T>
class TypeBuilder;

// A small pop-up line; a drift one can be refreshed in place (NotificationManager).
class SmallNotification : public GameplayNotification {
    HB_TYPE(SmallNotification, GameplayNotification)

public:
    static void Describe(TypeBuilder<SmallNotification>& type);

    SmallNotifType notifType = SmallNotifType::normal;
};

}  // namespace hb
