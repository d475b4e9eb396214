#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "quests/IQuestObjective.h"

#include <string>

namespace hb {

class DialogueTrigger;
class Quest;
template <class T>
class TypeBuilder;

// One step of a quest, on its own child object of the quest. The quest activates the object when
// the step becomes current and calls CheckProgress every frame; the kinds of step decide when they
// are complete, and the completion step here moves the quest on and switches the object off.
class QuestObjective : public Component, public IQuestObjective {
    HB_TYPE(QuestObjective, Component)

public:
    static void Describe(TypeBuilder<QuestObjective>& type);

    EventList OnQuestStart;
    EventList OnQuestComplete;
    std::string name;
    std::string description;
    std::string descriptionEnd;
    bool isComplete = false;
    bool isFailed = false;
    bool isBonus = false;
    bool hasLocation = false;
    Ref<Quest> quest;
    Ref<DialogueTrigger> dialogueObj;

    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }
    bool IsComplete() const override { return isComplete; }
    bool IsBonus() const override { return isBonus; }
    const std::string& DescriptionEnd() const { return descriptionEnd; }
    void UpdateProgress() override {}
    void CheckProgress() override;
    // The objective as text: its type name, unless a kind says otherwise.
    virtual std::string ToString() const;

    // The kinds gather what they watch first, then call this.
    void Awake() override;
    void Validate(WiringCheck& check) const override;

protected:
    // Puts `text` on the level's hint line.
    void ShowHint(const std::string& text);
    // "name count/target", the collect and kill objectives' progress line.
    std::string CountText(int count, int target) const;
};

}  // namespace hb
