#pragma once

#include "engine/scene/Ref.h"
#include "quests/ITutorialProgress.h"
#include "quests/QuestObjective.h"

namespace hb {

// Finish the level's tutorial: complete as soon as the tutorial says all of its steps are done.
class TutorialObjective : public QuestObjective {
    HB_TYPE(TutorialObjective, QuestObjective)

public:
    static void Describe(TypeBuilder<TutorialObjective>& type);

    Ref<ITutorialProgress> tutorialManager;

    void CheckProgress() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
