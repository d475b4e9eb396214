#include "hud/NotificationManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(NotificationManager);

namespace {
constexpr const char* kHideKey = "HideMain";
}  // namespace

void NotificationManager::Describe(TypeBuilder<NotificationManager>& type) {
    type.Field("mainNotifContainer", &NotificationManager::mainNotifContainer)
        .Field("lifeTime", &NotificationManager::lifeTime)
        .Operation("ShowMainNotification", &NotificationManager::ShowMainNotificationText);
}

void NotificationManager::Validate(WiringCheck& check) const {
    if (!mainNotifContainer) check.Missing("mainNotifContainer");
    else if (!MainLine()) check.Problem("mainNotifContainer", "it holds no Text for the message");
}

Text* NotificationManager::MainLine() const {
    return mainNotifContainer ? mainNotifContainer->GetComponentInChildren<Text>(true) : nullptr;
}

void NotificationManager::ShowMainNotification(const std::string& text) {
    Log::Info("Notification: {}", text);
    if (!mainNotifContainer) return;
    if (Text* line = MainLine()) line->text = text;
    mainNotifContainer->SetActive(true);
    CancelInvoke(kHideKey);
    Invoke(kHideKey, lifeTime, [this] {
        if (mainNotifContainer) mainNotifContainer->SetActive(false);
    });
}

}  // namespace hb
