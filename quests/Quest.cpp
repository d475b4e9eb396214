#include "quests/Quest.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Quest);

void Quest::Describe(TypeBuilder<Quest>& type) { type.Field("missionWeapons", &Quest::missionWeapons); }

}  // namespace hb
