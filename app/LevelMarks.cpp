/*
 * Collects world positions for the selected quest of a scene. Of finds the quest through the
 * scene's QuestManager and asks PlacesOf about each objective; PlacesOf picks its search by the
 * objective's concrete type and uses Counts to match items. The result holds copies of positions,
 * so it does not follow objects that move later.
 */
#include "app/LevelMarks.h"

#include "ai/EnemyStatesManager.h"
#include "controller/Interactive.h"
#include "controller/Item.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "quests/CollectionObjectives.h"
#include "quests/KillObjective.h"
#include "quests/LocationObjectives.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "world/PickUp.h"

namespace hb {

namespace {

// Pick-ups count by their item's id, other interactables by their interaction id.
bool Counts(const Interactive& interactive, const std::string& id) {
    // A pick-up without item data falls through to its interaction id.
    if (const auto* pickUp = dynamic_cast<const PickUp*>(&interactive); pickUp && pickUp->itemData)
        return pickUp->itemData->itemID == id;
    return interactive.interactionID == id;
}

std::vector<Vec3> PlacesOf(Scene& scene, const QuestObjective& objective) {
    std::vector<Vec3> places;
    if (const auto* reach = dynamic_cast<const LocationObjectives*>(&objective)) {
        if (reach->targetLocation) places.push_back(reach->targetLocation->transform().position());
    } else if (const auto* collect = dynamic_cast<const CollectionObjectives*>(&objective)) {
        for (const Interactive* interactive : scene.FindObjectsOfType<Interactive>(true))
            if (Counts(*interactive, collect->itemId)) places.push_back(interactive->transform().position());
    } else if (const auto* kill = dynamic_cast<const KillObjective*>(&objective)) {
        // An empty enemyID takes each guard found; otherwise the guard's object name has to equal
        // it.
        for (const EnemyStatesManager* guard : scene.FindObjectsOfType<EnemyStatesManager>())
            if (kill->enemyID.empty() || guard->gameObject().name == kill->enemyID)
                places.push_back(guard->transform().position());
    }
    return places;
}

}  // namespace

LevelMarks LevelMarks::Of(Scene& scene) {
    LevelMarks marks;
    QuestManager* registry = scene.FindObjectOfType<QuestManager>();
    const Quest* quest = registry ? registry->SelectedQuest() : nullptr;
    // Without a manager or a selected quest the marks stay empty: no spawn and no objectives.
    if (!quest) return marks;
    if (quest->spawnPoint) marks.spawn = quest->spawnPoint->transform().position();
    // A null objective still adds an empty list, so index i here is the quest's objective i.
    for (const Ref<QuestObjective>& objective : quest->objectives)
        marks.objectives.push_back(objective ? PlacesOf(scene, *objective) : std::vector<Vec3>{});
    return marks;
}

}  // namespace hb
