/*
 * Carries three integer ids, zero unless given to the constructor, and hands them out through the
 * IQuestIdentifier interface; without setters, they change only when the whole object is assigned.
 */
#pragma once

#include "quests/IQuestIdentifier.h"

#include <cstdint>

namespace hb {

// A quest's ids as a plain value.
class QuestIdenifier : public IQuestIdentifier {
public:
    QuestIdenifier() = default;
    QuestIdenifier(int32_t source, int32_t quest, int32_t chainQuest)
        : sourceID(source), questID(quest), chainQuestID(chainQuest) {}

    int32_t SourceID() const override { return sourceID; }
    int32_t QuestID() const override { return questID; }
    int32_t ChainQuestID() const override { return chainQuestID; }

private:
    int32_t sourceID = 0;
    int32_t questID = 0;
    int32_t chainQuestID = 0;
};

}  // namespace hb
