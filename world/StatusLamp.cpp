/*
 * Routes each state change through Enter, which records the state, drops a pending fallback and
 * tints the renderers. An alert schedules its own return to watching through the same method.
 */
#include "world/StatusLamp.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(StatusLamp);

namespace {
constexpr const char* kCalmDownKey = "CalmDown";
}  // namespace

void StatusLamp::Describe(TypeBuilder<StatusLamp>& type) {
    type.Field("renderers", &StatusLamp::renderers)
        .Field("idleColor", &StatusLamp::idleColor)
        .Field("watchingColor", &StatusLamp::watchingColor)
        .Field("alertColor", &StatusLamp::alertColor)
        .Field("alertTime", &StatusLamp::alertTime)
        .Operation("ShowIdle", &StatusLamp::ShowIdle)
        .Operation("ShowWatching", &StatusLamp::ShowWatching)
        .Operation("ShowAlert", &StatusLamp::ShowAlert);
}

void StatusLamp::Validate(WiringCheck& check) const {
    if (renderers.empty()) check.Missing("renderers");
}

// Applies the state already held, so one chosen before Start is kept.
void StatusLamp::Start() { Enter(state_); }

void StatusLamp::ShowIdle() { Enter(LampState::idle); }

void StatusLamp::ShowWatching() { Enter(LampState::watching); }

void StatusLamp::ShowAlert() { Enter(LampState::alert); }

void StatusLamp::Enter(LampState next) {
    state_ = next;
    // Without this, the fallback of an earlier alert could turn an idle lamp back to watching. A
    // repeated alert also counts afresh: with alertTime 1, alerts at 0 s and 0.6 s end at 1.6 s.
    CancelInvoke(kCalmDownKey);
    Vec4 color = idleColor;
    switch (next) {
        case LampState::idle:
            break;
        case LampState::watching:
            color = watchingColor;
            break;
        case LampState::alert:
            color = alertColor;
            // Falls back to watching even if the lamp was idle before the alert.
            if (alertTime > 0.0f) Invoke(kCalmDownKey, alertTime, [this] { Enter(LampState::watching); });
            break;
    }
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer) renderer->color = color;
}

}  // namespace hb
