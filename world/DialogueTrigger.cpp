/*
 * Passes the dialogue stored in its scene data to the manager that the lookup yields when the
 * operation is called; a scene without a manager shows nothing.
 */
#include "world/DialogueTrigger.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneInstance.h"
#include "world/DialogueManager.h"

namespace hb {

HB_REGISTER(DialogueTrigger);

void DialogueTrigger::Describe(TypeBuilder<DialogueTrigger>& type) {
    type.Field("dialogue", &DialogueTrigger::dialogue).Operation("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

void DialogueTrigger::TriggerDialogue() {
    if (DialogueManager* manager = SearchedInstance<DialogueManager>::Get()) manager->StartDialogue(dialogue);
}

}  // namespace hb
