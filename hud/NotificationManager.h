#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/INotifications.h"

#include <string>

namespace hb {

class GameObject;
class Text;
template <class T>
class TypeBuilder;

// Pop-up messages of a level, for now one main line: each message replaces the last, shows for
// lifeTime seconds and goes to the log. The world objects reach it through INotifications.
class NotificationManager : public Component, public INotifications {
    HB_TYPE(NotificationManager, Component)

public:
    static void Describe(TypeBuilder<NotificationManager>& type);

    // Holds the message line: the first text among its children.
    Ref<GameObject> mainNotifContainer;
    float lifeTime = 2.0f;

    void ShowMainNotification(const std::string& text) override;
    void ShowMainNotificationText(std::string text) { ShowMainNotification(text); }

    void Validate(WiringCheck& check) const override;

private:
    Text* MainLine() const;
};

}  // namespace hb
