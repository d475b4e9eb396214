#include "hud/MainNotification.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(MainNotification);

void MainNotification::Describe(TypeBuilder<MainNotification>& type) {
    type.Field("notifText", &MainNotification::notifText)
        .Field("ended", &MainNotification::ended)
        .Field("timer", &MainNotification::timer)
        .Operation("Tick", &MainNotification::Tick);
}

void MainNotification::Tick() {
    if (ended) return;
    timer += Time::deltaTime();
    if (timer >= lifeTime) ended = true;
}

void MainNotification::Validate(WiringCheck& check) const {
    GameplayNotification::Validate(check);
    if (!notifText) check.Missing("notifText");
}

}  // namespace hb
