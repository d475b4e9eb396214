#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/INotifications.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class GameplayNotification;
class MainNotification;
class SmallNotification;
class Template;
class Transform;
template <class T>
class TypeBuilder;

// The level's pop-up messages in two stacks: main ones grow downwards from their container, small
// ones upwards from theirs. Each frame every notification ages, glides towards its slot, and
// closes once its life is over; the ones after it then take the lower slots. The world objects
// reach it through INotifications. Every message also goes to the log for headless runs.
class NotificationManager : public Component, public INotifications {
    HB_TYPE(NotificationManager, Component)

public:
    static constexpr float kSmallSlotHeight = 70.0f;
    static constexpr float kMainSlotHeight = -150.0f;
    static constexpr float kGlideRate = 5.0f;
    // A stack never holds more than fits its container: a new message then closes the oldest.
    static constexpr size_t kMaxMainNotifs = 3;
    static constexpr size_t kMaxSmallNotifs = 5;

    static void Describe(TypeBuilder<NotificationManager>& type);
    static NotificationManager* Instance();

    std::shared_ptr<Template> smallNotifPrefab;
    std::shared_ptr<Template> mainNotifPrefab;
    std::vector<Ref<SmallNotification>> smaalNotif;
    std::vector<Ref<MainNotification>> mainNotiffs;
    Ref<Transform> smallNotifContainer;
    Ref<Transform> mainNotifContainer;

    void ShowMainNotification(const std::string& text) override;
    void SmallNotifNormal(std::string text);
    void SmallNotifNormalScaleable(std::string text, bool val);

    void Start() override;
    void Update() override;
    void Validate(WiringCheck& check) const override;

private:
    // The created notification, or null when the template or container is missing.
    template <class Kind>
    Kind* Create(const std::shared_ptr<Template>& prefab, Transform* container, std::vector<Ref<Kind>>& list,
                 size_t limit, const std::string& text, bool drift = false);
    template <class Kind>
    void RunStack(std::vector<Ref<Kind>>& list, float slotHeight);
    template <class Kind>
    static void ValidatePrefab(WiringCheck& check, const char* field, const std::shared_ptr<Template>& prefab);

    void ShowMainNotificationText(std::string text) { ShowMainNotification(text); }
};

}  // namespace hb
