#pragma once

#include <string>

namespace hb {

// One step of a quest: its texts and state, and the two operations the quest drives it with.
class IQuestObjective {
public:
    virtual ~IQuestObjective() = default;

    virtual const std::string& Name() const = 0;
    virtual const std::string& Description() const = 0;
    virtual bool IsComplete() const = 0;
    virtual bool IsBonus() const = 0;
    virtual void UpdateProgress() = 0;
    virtual void CheckProgress() = 0;
};

}  // namespace hb
