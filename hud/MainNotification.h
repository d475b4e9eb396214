#pragma once

#include "hud/GameplayNotification.h"

namespace hb {

// The larger pop-up message (a door that wants its key, a door that was unlocked).
class MainNotification : public GameplayNotification {
    HB_TYPE(MainNotification, GameplayNotification)
};

}  // namespace hb
