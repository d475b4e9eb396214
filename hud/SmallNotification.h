#pragma once

#include "engine/scene/Ref.h"
#include "hud/GameplayNotification.h"
#include "hud/SmallNotifType.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// A small pop-up line; a drift one can be refreshed in place (NotificationManager).
class SmallNotification : public GameplayNotification {
    HB_TYPE(SmallNotification, GameplayNotification)

public:
    static void Describe(TypeBuilder<SmallNotification>& type);

    SmallNotifType notifType = SmallNotifType::normal;
    Ref<Text> notifText;
    bool ended = false;
    float timer = 0.0f;

    // One frame of its life in scaled time; it ends once the timer reaches lifeTime.
    void Tick();

    void Validate(WiringCheck& check) const override;

protected:
    void SetEnded(bool value) override { ended = value; }
};

}  // namespace hb
