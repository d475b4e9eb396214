/*
 * Counts pick-ups and interactions with a matching id towards a target amount. While enabled it
 * listens to two static events, whose handlers only raise currentAmount; the text and isComplete
 * follow when CheckProgress runs. The list of child interactives plays no part in the count.
 */
#include "quests/CollectionObjectives.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "world/InteractObject.h"
#include "world/PickUp.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(CollectionObjectives);

void CollectionObjectives::Describe(TypeBuilder<CollectionObjectives>& type) {
    type.Field("collectionAmount", &CollectionObjectives::collectionAmount)
        .Field("currentAmount", &CollectionObjectives::currentAmount)
        .Field("itemId", &CollectionObjectives::itemId);
}

// "Collect" and 3 give the name "Collect 3 ", trailing space included. The description argument is
// ignored, as ShowProgress writes the count there.
CollectionObjectives::CollectionObjectives(const std::string& nameVerb, int32_t totalAmount,
                                           const std::string& /*descrip*/, bool bonus) {
    name = fmt::format("{} {} ", nameVerb, totalAmount);
    verb = nameVerb;
    collectionAmount = totalAmount;
    currentAmount = 0;
    isBonus = bonus;
    // Not on an object yet, so there is nothing for the completion step to switch off: that
    // waits for the quest's first check.
    ShowProgress();
}

void CollectionObjectives::Awake() {
    myList.clear();
    for (Interactive* interactive : gameObject().GetComponentsInChildren<Interactive>()) myList.emplace_back(interactive);
    QuestObjective::Awake();
}

void CollectionObjectives::OnEnable() {
    PickUp::OnItemPicked.Subscribe(this, [this](PickUp& obj) { OnItemPicked(obj); });
    InteractObject::OnInteracted.Subscribe(this, [this](Interactive& interact) { OnInteracted(interact); });
}

void CollectionObjectives::OnDisable() {
    PickUp::OnItemPicked.Unsubscribe(this);
    InteractObject::OnInteracted.Unsubscribe(this);
}

void CollectionObjectives::UpdateProgress() { currentAmount += 1; }

void CollectionObjectives::OnItemPicked(PickUp& obj) {
    if (obj.itemData && obj.itemData->itemID == itemId) {
        Log::Info("{} Correct Item", obj.itemData->itemID);
        UpdateProgress();
    }
    // Runs for wrong items too, because the item is used up either way.
    Forget(obj);
}

void CollectionObjectives::OnInteracted(Interactive& interact) {
    if (interact.interactionID == itemId) UpdateProgress();
    Forget(interact);
}

// Also drops entries whose object is already gone. An item that was never listed changes nothing
// else.
void CollectionObjectives::Forget(const Interactive& used) {
    std::erase_if(myList, [&](const Ref<Interactive>& listed) { return !listed || listed.get() == &used; });
}

void CollectionObjectives::CheckProgress() {
    if (isComplete) return;
    // Refreshes isComplete first, so the base check works with the current count.
    ShowProgress();
    QuestObjective::CheckProgress();
}

void CollectionObjectives::ShowProgress() {
    description = CountText(currentAmount, collectionAmount);
    ShowHint(description);
    // Several items may arrive between two checks, so passing the target, say 4 of 3, completes it
    // as well.
    isComplete = currentAmount >= collectionAmount;
}

}  // namespace hb
