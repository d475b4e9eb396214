#pragma once

#include <cstdint>

namespace hb {

// Where a quest sits among others: its own id, the id of its source and of the quest it chains to.
class IQuestIdentifier {
public:
    virtual ~IQuestIdentifier() = default;

    virtual int32_t QuestID() const = 0;
    virtual int32_t SourceID() const = 0;
    virtual int32_t ChainQuestID() const = 0;
};

}  // namespace hb
