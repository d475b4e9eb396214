/*
 * Ties a quest's texts and flags to named fields. The outcome flags are among them, so data that
 * sets either one keeps Quest::Update from checking any objective.
 */
#include "quests/QuestInformation.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(QuestInformation);

void QuestInformation::Describe(TypeBuilder<QuestInformation>& type) {
    type.Field("name", &QuestInformation::name)
        .Field("summary", &QuestInformation::summary)
        .Field("hint", &QuestInformation::hint)
        .Field("dialogue", &QuestInformation::dialogue)
        .Field("questCompleted", &QuestInformation::questCompleted)
        .Field("questFailed", &QuestInformation::questFailed)
        .Field("hasDive", &QuestInformation::hasDive);
}

}  // namespace hb
