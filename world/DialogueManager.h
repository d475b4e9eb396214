#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/Dialogue.h"

#include <deque>
#include <string>

namespace hb {

class GameObject;
class Text;
template <class T>
class TypeBuilder;

// Shows a dialogue sentence by sentence in its panel; the panel's control advances it
// (DisplayNextDialgoue) and the last advance closes it. Each sentence also goes to the log.
class DialogueManager : public Component {
    HB_TYPE(DialogueManager, Component)

public:
    static void Describe(TypeBuilder<DialogueManager>& type);

    EventList OnConversationStart;
    EventList OnConversationEnd;
    Ref<GameObject> dialoguePanel;
    Ref<Text> nameText;
    Ref<Text> dialogueText;

    void StartDialogue(const Dialogue& dialogue);
    void DisplayNextDialgoue();
    void EndDialogue();

    size_t SentencesLeft() const { return sentences.size(); }

    void Start() override;
    void Validate(WiringCheck& check) const override;

private:
    std::deque<std::string> sentences;
    std::string speaker;
};

}  // namespace hb
