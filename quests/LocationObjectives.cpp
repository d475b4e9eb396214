#include "quests/LocationObjectives.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"

#include <cmath>
#include <fmt/format.h>

namespace hb {

HB_REGISTER(LocationObjectives);

void LocationObjectives::Describe(TypeBuilder<LocationObjectives>& type) {
    type.Field("targetLocation", &LocationObjectives::targetLocation)
        .Field("player", &LocationObjectives::player)
        .Field("locationRadius", &LocationObjectives::locationRadius)
        .Field("showDistance", &LocationObjectives::showDistance)
        .Field("hasTime", &LocationObjectives::hasTime)
        .Field("time", &LocationObjectives::time);
}

void LocationObjectives::Validate(WiringCheck& check) const {
    QuestObjective::Validate(check);
    if (!targetLocation) check.Missing("targetLocation");
    if (!player) check.Missing("player");
}

std::string LocationObjectives::DistanceText(float distance) {
    // Halves go to the even neighbour (2.5 gives 2) under the default rounding mode.
    double rounded = std::nearbyint(static_cast<double>(distance));
    return fmt::format("Get to Location :Distance{} M", rounded);
}

bool LocationObjectives::Compare(const Vec3& loc, const Vec3& playerPos) {
    float d = glm::distance(loc, playerPos);
    ShowHint(showDistance ? DistanceText(d) : description);
    return d <= locationRadius;
}

void LocationObjectives::CheckProgress() {
    if (targetLocation && player)
        isComplete = Compare(targetLocation->transform().position(), player->transform().position());
    QuestObjective::CheckProgress();
    if (!hasTime) return;
    timer += Time::deltaTime();
    LevelManager* level = LevelManager::Instance();
    if (timer >= time && level && !level->gameover) RunOutOfTime();
}

// Fails the level directly, not through the level manager's failure: the outcome event list
// runs and the level is over (failed, as its panel says), but nothing is saved and the quest
// itself is not marked failed.
void LocationObjectives::RunOutOfTime() {
    LevelManager& level = *LevelManager::Instance();
    level.OnLevelFailed.Invoke();
    if (level.uiElements.levelFailedText) level.uiElements.levelFailedText->text = descriptionEnd;
    level.MarkOver(LevelManager::Outcome::Failed);
    isFailed = true;
}

}  // namespace hb
