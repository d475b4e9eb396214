#pragma once

#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace hb {

// The user interface's fonts in Dear ImGui's atlas: DejaVu Sans and DejaVu Sans Bold from the
// system's font folder, each baked at a small and a large size and scaled to the size asked.
// Glyphs: Latin with its extensions, Greek, Cyrillic, general punctuation, currency signs,
// arrows and a few symbols. A missing font file is logged and ImGui's built-in font stands in.
class UiFonts {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

    // Adds the fonts to `atlas`; call before the atlas is built.
    void Load(ImFontAtlas& atlas);
    // The font for a text's font name ("DejaVuSans", "DejaVuSans-Bold") at `pixels`.
    ImFont* Pick(std::string_view name, float pixels) const;

private:
    ImFont* regularSmall_ = nullptr;
    ImFont* regularLarge_ = nullptr;
    ImFont* boldSmall_ = nullptr;
    ImFont* boldLarge_ = nullptr;
};

}  // namespace hb
