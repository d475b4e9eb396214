/*
 * Registers the three recording doubles with the engine's type system.
 */
#include "tests/combat/CombatDoubles.h"

#include "engine/data/TypeBuilder.h"

namespace hb::test {

HB_REGISTER(KillableDouble);
HB_REGISTER(AlertableDouble);
HB_REGISTER(TakeDownTargetDouble);

}  // namespace hb::test
