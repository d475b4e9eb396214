#pragma once

#include "engine/scene/Ref.h"
#include "quests/QuestObjective.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hb {

class Interactive;
class PickUp;

// Collect a number of items or interactions whose id is itemId, wherever they are in the level.
// Counts only while its object is active.
class CollectionObjectives : public QuestObjective {
    HB_TYPE(CollectionObjectives, QuestObjective)

public:
    static void Describe(TypeBuilder<CollectionObjectives>& type);

    CollectionObjectives() = default;
    // An objective made in code, "verb amount ": checked once at once.
    CollectionObjectives(const std::string& nameVerb, int32_t totalAmount, const std::string& descrip, bool bonus);

    int32_t collectionAmount = 0;
    int32_t currentAmount = 0;
    std::string itemId;
    std::string verb;
    std::vector<Ref<Interactive>> myList;

    void UpdateProgress() override;
    void CheckProgress() override;
    void OnItemPicked(PickUp& obj);
    void OnInteracted(Interactive& interact);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProgress();
    void Forget(const Interactive& used);
};

}  // namespace hb
