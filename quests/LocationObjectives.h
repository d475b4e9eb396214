#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "quests/QuestObjective.h"

#include <string>

namespace hb {

class GameObject;

// Bring the player within locationRadius of a place, optionally before a time limit runs out;
// running out fails the level with descriptionEnd.
class LocationObjectives : public QuestObjective {
    HB_TYPE(LocationObjectives, QuestObjective)

public:
    static void Describe(TypeBuilder<LocationObjectives>& type);

    Ref<GameObject> targetLocation;
    Ref<GameObject> player;
    float locationRadius = 0.0f;
    bool showDistance = false;
    bool hasTime = false;
    float time = 60.0f;
    float timer = 0.0f;

    void CheckProgress() override;
    // Whether playerPos is within reach of loc; puts the distance or the description on the hint line.
    bool Compare(const Vec3& loc, const Vec3& playerPos);
    std::string ToString() const override { return {}; }

    // "Get to Location :Distance12 M" for a distance of 12.3.
    static std::string DistanceText(float distance);

    void Validate(WiringCheck& check) const override;

private:
    void RunOutOfTime();
};

}  // namespace hb
