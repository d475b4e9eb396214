#pragma once

#include "engine/ui/UiTree.h"

struct ImDrawList;

namespace hb {

class GlTextureCache;
class Graphic;
class Scene;
class Text;
class UiFonts;

// Draws a scene's canvases into a Dear ImGui draw list (pixels from the top-left): images as
// tinted rectangles or pictures, texts in their fonts and alignment. Each graphic's colour is
// multiplied by its control's state tint and by the alpha of its canvas groups; a turned node's
// graphic is drawn turned with it.
class UiPainter {
public:
    UiPainter(const UiFonts& fonts, GlTextureCache& textures) : fonts_(fonts), textures_(textures) {}

    void Paint(const Scene& scene, ImDrawList& list, int width, int height);

private:
    void PaintGraphic(const Graphic& graphic, const UiNode& node, const Vec4& color, ImDrawList& list, int height);
    void PaintText(const Text& text, const UiNode& node, unsigned color, ImDrawList& list, int height);

    const UiFonts& fonts_;
    GlTextureCache& textures_;
};

}  // namespace hb
