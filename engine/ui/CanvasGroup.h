#pragma once

#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// Alpha and input for an object and its descendants: alphas multiply down the hierarchy, and
// a group that is not interactable, or does not block input, turns that off below it, unless a
// lower group ignores its parents.
class CanvasGroup : public Component {
    HB_TYPE(CanvasGroup, Component)

public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace hb
