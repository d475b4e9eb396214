/*
 * Keeps a component's enabled state, decides whether its frame calls may run, and hands timed work
 * to the scene's scheduler. Each frame call needs the component started, enabled, not being
 * destroyed and on an active object. The default frame hooks set bits that CanUpdate reads, so an
 * empty hook drops out after its first call.
 */
#include "engine/scene/Component.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hb {

HB_REGISTER(Component);

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return *gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::OnAnimatorMove() { animatorMoveDeclined_ = true; }

bool Component::CanUpdate(FrameCall call) const {
    // The mask belongs to the instance: after a default Update it holds 2, which blocks
    // kUpdateCall but still lets kLateUpdateCall (4) through.
    return !(emptyFrameCalls_ & call) && started_ && enabled_ && !destroying_ && gameObject_->activeInHierarchy();
}

void Component::FixedUpdate() { emptyFrameCalls_ |= kFixedUpdateCall; }
void Component::Update() { emptyFrameCalls_ |= kUpdateCall; }
void Component::LateUpdate() { emptyFrameCalls_ |= kLateUpdateCall; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object or a live scene only the flag is stored, and no enable or disable notice
    // goes out from here.
    Scene* owner = gameObject_ ? gameObject_->scene() : nullptr;
    if (!owner || !owner->IsLive()) return;
    if (enabled)
        owner->OnComponentEnabled(*this);
    else
        owner->OnComponentDisabled(*this);
}

void Component::StartSequence(Sequence sequence) { scene().scheduler().Start(*this, std::move(sequence)); }
void Component::StopAllSequences() { scene().scheduler().StopSequences(*this); }

void Component::Invoke(std::string key, float delay, std::function<void()> call) {
    scene().scheduler().Invoke(*this, std::move(key), delay, std::move(call));
}

void Component::InvokeRepeating(std::string key, float firstDelay, float period, std::function<void()> call) {
    scene().scheduler().InvokeRepeating(*this, std::move(key), firstDelay, period, std::move(call));
}

void Component::CancelInvoke(std::string_view key) { scene().scheduler().CancelInvoke(*this, key); }

bool Component::IsInvoking(std::string_view key) const { return scene().scheduler().IsInvoking(*this, key); }

}  // namespace hb
