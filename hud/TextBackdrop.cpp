/*
 * Switches the Image on its own object according to whether the referenced text is empty.
 */
#include "hud/TextBackdrop.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(TextBackdrop);

void TextBackdrop::Describe(TypeBuilder<TextBackdrop>& type) { type.Field("words", &TextBackdrop::words); }

void TextBackdrop::Validate(WiringCheck& check) const {
    if (!words) check.Missing("words");
    if (!GetComponent<Image>()) check.Problem("", "needs an Image on its object to show");
}

void TextBackdrop::LateUpdate() {
    Image* backdrop = GetComponent<Image>();
    const Text* shown = words.get();
    // Only the Image is switched, not the object, so this component can turn it back on later.
    if (backdrop && shown) backdrop->SetEnabled(!shown->text.empty());
}

}  // namespace hb
