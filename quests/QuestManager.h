#pragma once

#include "combat/IMissionWeapons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace hb {

class Quest;
template <class T>
class TypeBuilder;

// The level scene's quest registry: one quest per level index. Its Instance is searched in the
// scene on first use and cached until it is gone.
class QuestManager : public Component, public IMissionWeapons {
    HB_TYPE(QuestManager, Component)

public:
    static void Describe(TypeBuilder<QuestManager>& type);
    // Null, with an error line, when the scene has none.
    static QuestManager* Instance();

    std::vector<Ref<Quest>> quest;

    // The quest of the selected level; null, with an error line, when the registry has none.
    Quest* SelectedQuest() const;
    MissionWeaponList CurrentMissionWeapons() const override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
