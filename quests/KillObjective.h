#pragma once

#include "ai/CharStates.h"
#include "combat/DeathBy.h"
#include "engine/data/Codec.h"
#include "engine/scene/Ref.h"
#include "quests/QuestObjective.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hb {

class EnemyStatesManager;

// Kill a number of guards, optionally only one named guard, a way of death or a guard state.
// Counts only while its object is active, and each guard once.
class KillObjective : public QuestObjective {
    HB_TYPE(KillObjective, QuestObjective)

public:
    static void Describe(TypeBuilder<KillObjective>& type);

    KillObjective() = default;
    // An objective made in code, "verb amount ": checked once at once.
    KillObjective(const std::string& nameVerb, int32_t totalAmount, const std::string& descrip, bool bonus);

    DeathBy killType = DeathBy::any;
    guard::CharStates state = guard::CharStates::patrol;
    bool stateAny = false;
    std::string enemyID;
    int32_t killAmount = 0;
    int32_t currentAmount = 0;
    bool killAny = false;
    std::string verb;
    std::vector<Ref<EnemyStatesManager>> enemyList;

    void UpdateProgress() override;
    void CheckProgress() override;
    void OnEnemyKilled(DeathBy deathType, guard::CharStates st, EnemyStatesManager& enemyState);
    void UnParentAllChildren();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProgress();
    void Forget(const EnemyStatesManager& dead);

    // Guards already counted: a death reported twice is not a second kill.
    std::vector<Ref<EnemyStatesManager>> counted_;
};

}  // namespace hb

HB_ENUM_NAMES(hb::DeathBy, "any", "headShot", "bodyShot", "takedown");
