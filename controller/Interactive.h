#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace hb {

class Collider;
class StatesMananger;
class Transform;
template <class T>
class TypeBuilder;

// Everything the player can use with the interact input while standing in its trigger volume.
// The player's action handling calls Interact on the first interactable in its range list.
class Interactive : public Component {
    HB_TYPE(Interactive, Component)

public:
    static void Describe(TypeBuilder<Interactive>& type);

    // The label of the interaction button while this is first in range.
    std::string interactionID;

    virtual void Interact(StatesMananger& statesMananger) = 0;

protected:
    // The player's state manager on the object of the body that entered or left; null for guards
    // and props, which pass through without effect.
    static StatesMananger* PlayerOf(const Collider& other);
    // One occurrence of this interactable into or out of that player's range list. A player
    // without an inventory has no list to keep.
    void EnterRange(const Collider& other);
    void LeaveRange(const Collider& other);
    void LeaveRange(StatesMananger& player);

    // One frame of drawing the player into the pose: at most 2 units a second towards it and a
    // turn by 2 x frame time of the way.
    static void DrawTowardsPose(StatesMananger& player, const Transform& pose, float frameTime);
    static void CrossFadePlayer(StatesMananger& player, const std::string& stateName);
    static void SetInteractingParameter(StatesMananger& player, bool value);
};

}  // namespace hb
