/*
 * Builds pop-ups from templates and runs them in two independent stacks. The methods that show a
 * message log its text and hand it to Create, which makes room in the stack, copies the template
 * under its container and appends the copy to the stack's list. From then on RunStack, called from
 * Update for both lists, ages the copies, moves them and drops the finished ones. A notification's
 * index in its list is its slot, so erasing an entry is what moves the later ones along.
 */
#include "hud/NotificationManager.h"

#include "engine/animation/Animator.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "hud/MainNotification.h"
#include "hud/SmallNotification.h"

#include <algorithm>
#include <type_traits>

namespace hb {

HB_REGISTER(NotificationManager);

// Event lists pass at most one argument, so the two-argument drift refresh is for code only.
void NotificationManager::Describe(TypeBuilder<NotificationManager>& type) {
    // The operation named ShowMainNotification is bound to the by-value wrapper, not to the
    // override of that name.
    type.Field("smallNotifPrefab", &NotificationManager::smallNotifPrefab)
        .Field("mainNotifPrefab", &NotificationManager::mainNotifPrefab)
        .Field("smallNotifContainer", &NotificationManager::smallNotifContainer)
        .Field("mainNotifContainer", &NotificationManager::mainNotifContainer)
        .Operation("ShowMainNotification", &NotificationManager::ShowMainNotificationText)
        .Operation("SmallNotifNormal", &NotificationManager::SmallNotifNormal);
}

NotificationManager* NotificationManager::Instance() {
    return CachedInstance<NotificationManager>::Get(INotifications::kMissing);
}

// Only the lists are emptied; notification objects that still exist are not closed here.
void NotificationManager::Start() {
    smaalNotif.clear();
    mainNotiffs.clear();
}

void NotificationManager::ShowMainNotification(const std::string& text) {
    Log::Info("Notification: {}", text);
    Create(mainNotifPrefab, mainNotifContainer.get(), mainNotiffs, kMaxMainNotifs, text);
}

void NotificationManager::SmallNotifNormal(std::string text) {
    Log::Info("Notification: {}", text);
    Create(smallNotifPrefab, smallNotifContainer.get(), smaalNotif, kMaxSmallNotifs, text);
}

// `val` matters only while a drift line is listed: true refreshes that line, false leaves it as it
// is. With none listed, a new one is created whatever `val` says.
void NotificationManager::SmallNotifNormalScaleable(std::string text, bool val) {
    auto drift = std::find_if(smaalNotif.begin(), smaalNotif.end(), [](const Ref<SmallNotification>& notification) {
        return notification && notification->notifType == SmallNotifType::drift;
    });
    if (drift == smaalNotif.end()) {
        Log::Info("Notification: {}", text);
        Create(smallNotifPrefab, smallNotifContainer.get(), smaalNotif, kMaxSmallNotifs, text, true);
        return;
    }
    if (!val) return;
    SmallNotification& kept = **drift;
    // Only the timer and the text change, so the refreshed line keeps its place in the list and
    // its slot.
    kept.timer = 0.0f;
    if (kept.notifText) kept.notifText->text = std::move(text);
}

template <class Kind>
Kind* NotificationManager::Create(const std::shared_ptr<Template>& prefab, Transform* container,
                                  std::vector<Ref<Kind>>& list, size_t limit, const std::string& text, bool drift) {
    // This comes before any closing, so a missing template or container costs no message already
    // shown.
    if (!prefab || !container) return nullptr;
    // Closing the oldest early keeps a burst of messages on the screen's slots rather than
    // stacking them out of sight.
    while (list.size() >= limit) {
        // The entry leaves the list before its object is told to close, so RunStack no longer
        // moves it. With five small messages up, a sixth removes the front one, the other four
        // move to slots 0 to 3, and the new one gets slot 4.
        Ref<Kind> oldest = list.front();
        list.erase(list.begin());
        if (oldest) oldest->DestroyNotofocation();
    }
    GameObject& copy = Instantiate(prefab->root(), container);
    // Every copy starts at the container's origin; RunStack then glides it to its slot, for slot 4
    // of the small stack a height of 4 * 70 = 280.
    copy.transform().SetLocalPosition(Vec3(0.0f));
    copy.transform().SetLocalScale(Vec3(1.0f));
    Kind* notification = copy.GetComponent<Kind>();
    // The copy already hangs under the container here, so it is destroyed rather than left there
    // outside any list, where nothing would age or close it.
    if (!notification) {
        Log::Error("The notification template {} has no {}", prefab->root().name, Kind::StaticType().name);
        Destroy(copy);
        return nullptr;
    }
    // The test has to be `if constexpr`: MainNotification has no notifType, so its instantiation
    // would not compile with a plain `if`.
    if constexpr (std::is_same_v<Kind, SmallNotification>)
        if (drift) notification->notifType = SmallNotifType::drift;
    if (notification->notifText) notification->notifText->text = text;
    list.emplace_back(notification);
    return notification;
}

void NotificationManager::Update() {
    RunStack(smaalNotif, kSmallSlotHeight);
    RunStack(mainNotiffs, kMainSlotHeight);
}

template <class Kind>
void NotificationManager::RunStack(std::vector<Ref<Kind>>& list, float slotHeight) {
    // The share of the remaining way covered this frame. At 0.02 s it is 0.1, so a message bound
    // for height 70 goes from 0 to 7, then to 13.3, slowing as it nears its slot.
    float glide = Time::deltaTime() * kGlideRate;
    for (size_t i = 0; i < list.size(); ++i) {
        Kind* notification = list[i].get();
        if (!notification) {
            // Gone with its object (a scene change under it): its slot goes to the next one.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // At index 0 this wraps around, which is well defined for size_t, and the loop's ++i
            // brings it back to 0.
            --i;
            continue;
        }
        // Tick runs before `ended` is read, so an end it sets is acted on in the same frame.
        notification->Tick();
        Transform& place = notification->transform();
        Vec3 at = place.localPosition();
        // Only the height is driven; x and z stay as they are. The main stack's negative slot
        // height sends index 2 to -300.
        place.SetLocalPosition(glm::mix(at, Vec3(at.x, slotHeight * static_cast<float>(i), at.z), glide));
        if (notification->ended) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            notification->DestroyNotofocation();
        }
    }
}

template <class Kind>
void NotificationManager::ValidatePrefab(WiringCheck& check, const char* field, const std::shared_ptr<Template>& prefab) {
    // Without a template there is no root to ask, so the check stops here; otherwise both
    // component checks run and can each report.
    if (!prefab) return check.Missing(field);
    if (!prefab->root().GetComponent<Kind>())
        check.Problem(field, std::string("the template has no ") + Kind::StaticType().name);
    if (!prefab->root().GetComponent<Animator>()) check.Problem(field, "the template has no Animator");
}

void NotificationManager::Validate(WiringCheck& check) const {
    ValidatePrefab<SmallNotification>(check, "smallNotifPrefab", smallNotifPrefab);
    ValidatePrefab<MainNotification>(check, "mainNotifPrefab", mainNotifPrefab);
    if (!smallNotifContainer) check.Missing("smallNotifContainer");
    if (!mainNotifContainer) check.Missing("mainNotifContainer");
}

}  // namespace hb
