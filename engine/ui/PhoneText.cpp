#include "engine/ui/PhoneText.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Application.h"
#include "engine/ui/Text.h"

namespace hb {

HB_REGISTER(PhoneText);

void PhoneText::Describe(TypeBuilder<PhoneText>& type) { type.Field("text", &PhoneText::text); }

void PhoneText::Validate(WiringCheck& check) const {
    if (!GetComponent<Text>()) check.Problem("", "needs a Text on its object to reword");
}

// Awake comes before the text is first drawn, also for a panel that starts hidden.
void PhoneText::Awake() {
    if (!Application::isMobilePlatform()) return;
    if (Text* words = GetComponent<Text>()) words->text = text;
}

}  // namespace hb
