#pragma once

#include "engine/scene/Component.h"
#include "world/Dialogue.h"

namespace hb {

template <class T>
class TypeBuilder;

// Hands its dialogue to the scene's dialogue manager; bound in the scene (a volume's enter list,
// an objective's start).
class DialogueTrigger : public Component {
    HB_TYPE(DialogueTrigger, Component)

public:
    static void Describe(TypeBuilder<DialogueTrigger>& type);

    Dialogue dialogue;

    void TriggerDialogue();
};

}  // namespace hb
