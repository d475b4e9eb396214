#pragma once

#include "engine/data/Described.h"
#include "quests/IQuestInformation.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// A quest's texts, set in the scene, and its outcome flags, which stop the quest's per-frame
// check once either is set.
class QuestInformation : public IQuestInformation {
    HB_RECORD(QuestInformation)

public:
    static void Describe(TypeBuilder<QuestInformation>& type);

    const std::string& Name() const override { return name; }
    const std::string& Summary() const override { return summary; }
    const std::string& Hint() const override { return hint; }
    const std::string& Dialogue() const override { return dialogue; }
    bool QuestCompleted() const override { return questCompleted; }
    void QuestCompleted(bool completed) { questCompleted = completed; }
    bool QuestFailed() const override { return questFailed; }
    void QuestFailed(bool failed) { questFailed = failed; }
    // The level starts with the skydive.
    bool HasDive() const { return hasDive; }
    void HasDive(bool dive) { hasDive = dive; }

private:
    std::string name;
    std::string summary;
    std::string hint;
    std::string dialogue;
    bool questCompleted = false;
    bool questFailed = false;
    bool hasDive = false;
};

}  // namespace hb
