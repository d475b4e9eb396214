#pragma once

#include <string>

namespace hb {

// A quest's texts and outcome flags, read-only.
class IQuestInformation {
public:
    virtual ~IQuestInformation() = default;

    virtual const std::string& Name() const = 0;
    virtual const std::string& Summary() const = 0;
    virtual const std::string& Hint() const = 0;
    virtual const std::string& Dialogue() const = 0;
    virtual bool QuestCompleted() const = 0;
    virtual bool QuestFailed() const = 0;
};

}  // namespace hb
