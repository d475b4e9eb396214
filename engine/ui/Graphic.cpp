/*
 * Registers Graphic and names the two fields that Image and Text inherit.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Graphic);

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace hb
