#include "hud/SmallNotification.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(SmallNotification);

void SmallNotification::Describe(TypeBuilder<SmallNotification>& type) {
    type.Field("notifType", &SmallNotification::notifType)
        .Field("notifText", &SmallNotification::notifText)
        .Field("ended", &SmallNotification::ended)
        .Field("timer", &SmallNotification::timer)
        .Operation("Tick", &SmallNotification::Tick);
}

void SmallNotification::Tick() {
    if (ended) return;
    timer += Time::deltaTime();
    if (timer >= lifeTime) ended = true;
}

void SmallNotification::Validate(WiringCheck& check) const {
    GameplayNotification::Validate(check);
    if (!notifText) check.Missing("notifText");
}

}  // namespace hb
