/*
 * Registers a record of three text references and describes each under the field name that data
 * uses for it.
 */
#include "flow/UIElements.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(UIElements);

void UIElements::Describe(TypeBuilder<UIElements>& type) {
    type.Field("levelFailedText", &UIElements::levelFailedText)
        .Field("hintText", &UIElements::hintText)
        .Field("levelFailedReason", &UIElements::levelFailedReason);
}

}  // namespace hb
