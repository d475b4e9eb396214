/*
 * Registers Image and names the fields it adds to those of Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Image);

void Image::Describe(TypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace hb
