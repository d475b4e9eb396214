#pragma once

#include "quests/QuestObjective.h"

#include <string>

namespace hb {

// Stay alive for survivalTime seconds. The progress line stays in the description; it is not put
// on the hint line.
class SurviveObjective : public QuestObjective {
    HB_TYPE(SurviveObjective, QuestObjective)

public:
    static void Describe(TypeBuilder<SurviveObjective>& type);

    float survivalTime = 100.0f;
    float timer = 0.0f;

    void CheckProgress() override;
    std::string ToString() const override { return {}; }

    // Minutes and seconds, each at least two digits: 100 gives "01:40", 59.9 gives "00:59".
    static std::string Clock(float seconds);
};

}  // namespace hb
