/*
 * Shows a conversation one sentence at a time. StartDialogue fills the queue and shows the first
 * sentence, each DisplayNextDialgoue takes the next from the front, and the call that finds the
 * queue empty ends the conversation. With two sentences, the first further call shows the second
 * one and the next call closes the panel.
 */
#include "world/DialogueManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(DialogueManager);

void DialogueManager::Describe(TypeBuilder<DialogueManager>& type) {
    type.Field("OnConversationStart", &DialogueManager::OnConversationStart)
        .Field("OnConversationEnd", &DialogueManager::OnConversationEnd)
        .Field("dialoguePanel", &DialogueManager::dialoguePanel)
        .Field("nameText", &DialogueManager::nameText)
        .Field("dialogueText", &DialogueManager::dialogueText)
        .Operation("DisplayNextDialgoue", &DialogueManager::DisplayNextDialgoue)
        .Operation("EndDialogue", &DialogueManager::EndDialogue);
}

void DialogueManager::Validate(WiringCheck& check) const {
    if (!dialoguePanel) check.Missing("dialoguePanel");
    if (!nameText) check.Missing("nameText");
    if (!dialogueText) check.Missing("dialogueText");
}

void DialogueManager::Start() { sentences.clear(); }

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    if (dialoguePanel) dialoguePanel->SetActive(true);
    speaker = dialogue.name;
    if (nameText) nameText->text = dialogue.name;
    // Replaces what is left of an earlier conversation, which is dropped without raising
    // OnConversationEnd.
    sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
    DisplayNextDialgoue();
    OnConversationStart.Invoke();
}

void DialogueManager::DisplayNextDialgoue() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    // Taken out before pop_front, which destroys the element.
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    Log::Info("{}: {}", speaker, sentence);
    if (dialogueText) dialogueText->text = sentence;
}

// Ending early leaves the unread sentences in the queue until the next StartDialogue replaces
// them.
void DialogueManager::EndDialogue() {
    if (dialoguePanel) dialoguePanel->SetActive(false);
    OnConversationEnd.Invoke();
}

}  // namespace hb
