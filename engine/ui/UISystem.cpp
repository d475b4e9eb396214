/*
 * Works on a flat list of laid-out nodes in drawing order, collected anew before each step that
 * reads it. Each frame runs scripted actions first, then the queued pointer events, then button
 * and axis navigation. Handle finds the control under a pointer and keeps, per pointer id, the one
 * that was pressed, which ties a later move or release to its press. Selection lives in the
 * EventSystem; without one, presses and drags still work but navigation does nothing.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cmath>
#include <limits>

namespace hb {

// Replaces the whole list, so a node pointer from HitAt or NodeOf, or a reference to its rect,
// holds only until the next call. The list is mutable to let the const queries lay out afresh.
void UISystem::Refresh() const { nodes_ = UiTree::Collect(Runtime::Current().scene(), Screen::width(), Screen::height()); }

void UISystem::UpdateInterface(float) {
    if (InputSystem* input = InputSystem::Find())
        for (const ScriptedPointerAction& action : input->Current().PointerActions()) HandleScripted(action);
    // The queue is emptied before anything is handled, so an event sent by a handler waits for the
    // next frame instead of growing the list being walked.
    std::vector<PointerEvent> events = std::move(queue_);
    queue_.clear();
    for (const PointerEvent& event : events) {
        // A handler may have moved, hidden or removed objects, so the layout from before the
        // previous event cannot be reused.
        Refresh();
        Handle(event);
    }
    Navigate();
}

// A scripted finger has its own pointer id, so it never disturbs the mouse's hover or press.
void UISystem::HandleScripted(const ScriptedPointerAction& action) {
    constexpr int kScriptedPointer = -2;
    Refresh();
    Vec2 point = action.position;
    if (action.kind == ScriptedPointerAction::Kind::Click) {
        std::optional<Vec2> center = CenterOf(action.control);
        if (!center) {
            Log::Error("Input script line {}: click \"{}\": no active control at that path", action.line,
                       action.control);
            return;
        }
        point = *center;
    }
    Handle({PointerEvent::Kind::Down, kScriptedPointer, point});
    Refresh();
    Handle({PointerEvent::Kind::Up, kScriptedPointer, point});
}

const UiNode* UISystem::HitAt(const Vec2& point) const {
    // Later nodes are drawn over earlier ones, so walking backwards meets the topmost first. A
    // node that is no raycast target is passed over and lets the press reach what lies beneath.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->Contains(point)) continue;
        const Graphic* graphic = it->object->GetComponent<Graphic>();
        if (graphic && graphic->enabled() && graphic->raycastTarget) return &*it;
    }
    return nullptr;
}

const UiNode* UISystem::NodeOf(const GameObject& object) const {
    for (const UiNode& node : nodes_)
        if (node.object == &object) return &node;
    return nullptr;
}

std::optional<Vec2> UISystem::CenterOf(const std::string& path) const {
    Refresh();
    GameObject* target = Runtime::Current().scene().Find(path);
    const UiNode* node = target ? NodeOf(*target) : nullptr;
    if (!node) return std::nullopt;
    return node->ScreenCenter();
}

GameObject* UISystem::RaycastAt(const Vec2& point) const {
    Refresh();
    const UiNode* hit = HitAt(point);
    return hit ? hit->object : nullptr;
}

Selectable* UISystem::ControlAt(const Vec2& point) const {
    GameObject* hit = RaycastAt(point);
    return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}

void UISystem::Handle(const PointerEvent& event) {
    const UiNode* hit = HitAt(event.position);
    Selectable* control = hit ? hit->object->GetComponentInParent<Selectable>() : nullptr;
    // A disabled control counts as none, yet its graphic has still taken the hit: nothing behind
    // it is tried, and a press there clears the selection.
    if (control && !control->enabled()) control = nullptr;

    if (event.pointerId == kMousePointer && control != hovered_.get()) {
        if (Selectable* previous = hovered_.get()) previous->hovered = false;
        hovered_ = control;
        if (control) control->hovered = true;
    }

    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            EventSystem* focus = EventSystem::current();
            if (!control || !control->IsInteractable()) {
                if (focus) focus->SetSelectedGameObject(nullptr);
                return;
            }
            pressed_[event.pointerId] = control;
            control->pressed = true;
            if (focus) focus->SetSelectedGameObject(&control->gameObject());
            // FromScreen undoes any turn of the node, so the control can compare the point with
            // its upright rect directly.
            if (const UiNode* node = NodeOf(control->gameObject())) control->OnPointerDown(node->FromScreen(event.position), node->rect);
            return;
        }
        case PointerEvent::Kind::Move: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) return;
            // The held control keeps receiving moves after the pointer has left its rectangle,
            // which lets a slider be dragged from outside it.
            if (Selectable* held = it->second.get(); held && held->IsInteractable())
                if (const UiNode* node = NodeOf(held->gameObject())) held->OnPointerDrag(node->FromScreen(event.position), node->rect);
            return;
        }
        case PointerEvent::Kind::Up: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) return;
            Selectable* held = it->second.get();
            // The entry goes before the null test and the click, so a control that no longer
            // exists leaves no press behind.
            pressed_.erase(it);
            if (!held) return;
            held->pressed = false;
            if (held == control && held->IsInteractable()) held->OnPointerClick();
            return;
        }
    }
}

void UISystem::Navigate() {
    EventSystem* focus = EventSystem::current();
    if (!focus) return;
    GameObject* selectedObject = focus->currentSelectedGameObject();
    Selectable* selected = selectedObject ? selectedObject->GetComponent<Selectable>() : nullptr;
    if (selected && selected->IsInteractable() && Input::GetButtonDown("Submit")) selected->OnSubmit();

    float vertical = Input::GetAxisRaw("Vertical");
    // One push of the axis moves the selection one step: it must have been at zero before, so
    // holding it does not repeat.
    bool moved = vertical != 0.0f && previousVertical_ == 0.0f;
    previousVertical_ = vertical;
    if (!moved || !selected) return;
    Refresh();
    const UiNode* from = NodeOf(selected->gameObject());
    if (!from) return;
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const UiNode& node : nodes_) {
        Selectable* candidate = node.object->GetComponent<Selectable>();
        if (!candidate || candidate == selected || !candidate->enabled() || !candidate->IsInteractable()) continue;
        Vec2 offset = node.ScreenCenter() - from->ScreenCenter();
        // Screen y grows upwards, so a positive axis keeps only candidates above and a negative
        // one only those below; equal heights are dropped.
        if (offset.y * vertical <= 0.0f) continue;
        // Sideways distance counts double, favouring controls in the same column: one 100 pixels
        // straight up scores 100 and beats one 40 up and 40 aside, which scores 120.
        float distance = std::abs(offset.y) + 2.0f * std::abs(offset.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    if (best) focus->SetSelectedGameObject(&best->gameObject());
}

}  // namespace hb
