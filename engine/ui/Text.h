#pragma once

#include "engine/data/Codec.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace hb {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace hb

HB_ENUM_NAMES(hb::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight");

namespace hb {

// A line or lines of text in the object's rectangle, aligned by `alignment`, wrapped at the
// rectangle's width; '\n' starts a new line. `fontSize` is in canvas units. The font is DejaVu
// Sans ("DejaVuSans", or "DejaVuSans-Bold"), with Latin, Greek and Cyrillic letters and the
// common punctuation and symbols.
class Text : public Graphic {
    HB_TYPE(Text, Graphic)

public:
    static void Describe(TypeBuilder<Text>& type);

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace hb
