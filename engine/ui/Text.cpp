/*
 * Registers Text and names the fields it adds to Graphic, including the alignment, a TextAnchor
 * value.
 */
#include "engine/ui/Text.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Text);

void Text::Describe(TypeBuilder<Text>& type) {
    type.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace hb
