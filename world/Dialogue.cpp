/*
 * Registers the conversation record and describes its two fields as data.
 */
#include "world/Dialogue.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Dialogue);

void Dialogue::Describe(TypeBuilder<Dialogue>& type) {
    type.Field("name", &Dialogue::name).Field("sentences", &Dialogue::sentences);
}

}  // namespace hb
