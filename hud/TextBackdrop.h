#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The background behind a line of text that comes and goes (a lesson's explanation): its object's
// Image is drawn only while `words` has something to say, so the words read over any scene and no
// empty bar stays behind.
class TextBackdrop : public Component {
    HB_TYPE(TextBackdrop, Component)

public:
    static void Describe(TypeBuilder<TextBackdrop>& type);

    Ref<Text> words;

    void LateUpdate() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
