/*
 * Counts frame time up to a set length, rewrites the progress line each frame and leaves what
 * follows completion to the base step.
 */
#include "quests/SurviveObjective.h"

#include "engine/data/TypeBuilder.h"
#include "engine/time/Time.h"

#include <cmath>
#include <fmt/format.h>

namespace hb {

HB_REGISTER(SurviveObjective);

void SurviveObjective::Describe(TypeBuilder<SurviveObjective>& type) {
    type.Field("survivalTime", &SurviveObjective::survivalTime);
}

std::string SurviveObjective::Clock(float seconds) {
    long long whole = static_cast<long long>(std::trunc(static_cast<double>(seconds)));
    // Minutes do not roll over into hours: 3700 seconds gives "61:40".
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void SurviveObjective::CheckProgress() {
    if (isComplete) return;
    timer += Time::deltaTime();
    description = fmt::format("{} {}/{}", name, Clock(timer), Clock(survivalTime));
    // Set before the base call, so the base sees the completion in this same frame.
    isComplete = timer >= survivalTime;
    QuestObjective::CheckProgress();
}

}  // namespace hb
