/*
 * Bakes four fonts, two faces at two sizes each, into an ImGui atlas and hands out the closest one
 * for a text. Loading must come before picking, since the pointers are null until then. The atlas
 * owns the fonts, so it must outlive their use here.
 */
#include "engine/backend/gl/UiFonts.h"

#include "engine/log/Log.h"

#include <imgui.h>

#include <filesystem>
#include <string>

namespace hb {

namespace {

constexpr float kSmall = 20.0f;
constexpr float kLarge = 44.0f;

// Pairs of first and last code point, ended by the zero. ImGui keeps the pointer until the atlas
// is built, so the array must be static.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x024F,  // Basic Latin, Latin-1, Latin Extended-A and -B
    0x0370, 0x03FF,  // Greek
    0x0400, 0x052F,  // Cyrillic
    0x1E00, 0x1EFF,  // Latin Extended Additional
    0x2000, 0x206F,  // General Punctuation
    0x20A0, 0x20CF,  // Currency Symbols
    0x2190, 0x21FF,  // Arrows
    0x25A0, 0x25FF,  // Geometric Shapes
    0,
};

ImFont* AddFont(ImFontAtlas& atlas, const char* file, float pixels) {
    std::string path = std::string(UiFonts::kFontFolder) + file;
    // Checked first because ImGui may assert on a file it cannot open.
    if (!std::filesystem::exists(path)) {
        Log::Error("Font {} not found (install fonts-dejavu-core); using the built-in font", path);
        ImFontConfig config;
        config.SizePixels = pixels;
        return atlas.AddFontDefault(&config);
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromFileTTF(path.c_str(), pixels, &config, kGlyphRanges);
}

}  // namespace

void UiFonts::Load(ImFontAtlas& atlas) {
    regularSmall_ = AddFont(atlas, "DejaVuSans.ttf", kSmall);
    regularLarge_ = AddFont(atlas, "DejaVuSans.ttf", kLarge);
    boldSmall_ = AddFont(atlas, "DejaVuSans-Bold.ttf", kSmall);
    boldLarge_ = AddFont(atlas, "DejaVuSans-Bold.ttf", kLarge);
}

ImFont* UiFonts::Pick(std::string_view name, float pixels) const {
    bool bold = name.find("Bold") != std::string_view::npos;
    // The limit is 28 pixels: a text of 28 shrinks or stretches the small font, one of 30 shrinks
    // the large one.
    bool large = pixels > kSmall * 1.4f;
    if (bold) return large ? boldLarge_ : boldSmall_;
    return large ? regularLarge_ : regularSmall_;
}

}  // namespace hb
