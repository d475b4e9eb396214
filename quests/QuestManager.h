#pragma once

#include "combat/IMissionWeapons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/IQuestStart.h"

#include <vector>

namespace hb {

class Quest;
template <class T>
class TypeBuilder;

// The level scene's quest registry: one quest per level index. When the scene starts it starts
// the selected level's quest and puts the player at its spawn point; the skydive starts it again
// on landing. Its Instance is searched in the scene on first use and cached until it is gone.
class QuestManager : public Component, public IMissionWeapons, public IQuestStart {
    HB_TYPE(QuestManager, Component)

public:
    static constexpr const char* kNoQuestText = "This level has no quest.";
    static constexpr float kNoQuestFailDelay = 2.0f;

    static void Describe(TypeBuilder<QuestManager>& type);
    // Null, with an error line, when the scene has none.
    static QuestManager* Instance();

    std::vector<Ref<Quest>> quest;

    // The quest of the selected level; null, with an error line, when the registry has none.
    Quest* SelectedQuest() const;
    MissionWeaponList CurrentMissionWeapons() const override;
    void StartQuest() override;

    void Start() override;
    void Validate(WiringCheck& check) const override;

private:
    bool startedOnce_ = false;
};

}  // namespace hb
