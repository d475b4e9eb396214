/*
 * Turns a scene's interface into draw list commands, in the order in which UiTree::Collect returns
 * the nodes, so later ones cover earlier ones. Paint settles each graphic's final colour and skips
 * the invisible; PaintGraphic draws an image itself and hands a text to PaintText, which breaks it
 * into lines and places them. Node rectangles have y running up while the draw list's runs down,
 * so positions are flipped with the screen's height on the way.
 */
#include "engine/backend/gl/UiPainter.h"

#include "engine/backend/gl/GlDrawListRenderer.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/backend/gl/UiFonts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hb {

namespace {

unsigned Pack(const Vec4& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, std::clamp(color.w, 0.0f, 1.0f)));
}

// Points into the caller's string, which must outlive the line unchanged. The end is one past the
// last character.
struct Line {
    const char* begin;
    const char* end;
};

// Breaks at newlines first, then wraps each paragraph to the width. A paragraph gives at least one
// line even when empty, so "a\n\nb" makes three lines and "a\n" two.
std::vector<Line> WrapLines(const ImFont& font, float pixels, const std::string& text, float wrapWidth) {
    std::vector<Line> lines;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    float scale = pixels / font.FontSize;
    for (;;) {
        const char* paragraphEnd = std::find(at, end, '\n');
        const char* lineStart = at;
        do {
            const char* lineEnd = font.CalcWordWrapPositionA(scale, lineStart, paragraphEnd, std::max(wrapWidth, 1.0f));
            // Moves on by one byte when not even the first character fits; otherwise the loop
            // would never end. The minimum keeps an empty paragraph from running over its newline.
            if (lineEnd <= lineStart) lineEnd = std::min(lineStart + 1, paragraphEnd);
            // Spaces at the end are left out so that centred and right-aligned lines are placed by
            // what is visible.
            const char* trimmed = lineEnd;
            while (trimmed > lineStart && trimmed[-1] == ' ') --trimmed;
            lines.push_back({lineStart, trimmed});
            // Goes on from the untrimmed end and skips the spaces at the break, so that a wrapped
            // line does not start indented.
            lineStart = lineEnd;
            while (lineStart < paragraphEnd && *lineStart == ' ') ++lineStart;
        } while (lineStart < paragraphEnd);
        if (paragraphEnd == end) break;
        at = paragraphEnd + 1;
    }
    return lines;
}

// Graphics are drawn square to the screen and their vertices turned afterwards, which serves
// rectangles, pictures and text alike. ImGui's positions run down from the top-left.
void TurnVertices(ImDrawList& list, int firstVertex, const UiNode& node, int height) {
    auto screenHeight = static_cast<float>(height);
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& pos = list.VtxBuffer[i].pos;
        // Flipped to y-up for the node's turn and flipped back afterwards.
        Vec2 turned = node.ToScreen(Vec2(pos.x, screenHeight - pos.y));
        pos = ImVec2(turned.x, screenHeight - turned.y);
    }
}

}  // namespace

void UiPainter::Paint(const Scene& scene, ImDrawList& list, int width, int height) {
    for (const UiNode& node : UiTree::Collect(scene, width, height)) {
        const Graphic* graphic = node.object->GetComponent<Graphic>();
        if (!graphic || !graphic->enabled()) continue;
        Vec4 color = graphic->color;
        // A control tints only the graphic it names, so a label inside a button keeps its own
        // colour.
        if (const Selectable* control = node.object->GetComponentInParent<Selectable>();
            control && control->enabled() && control->graphic() == graphic)
            color *= control->CurrentTint();
        color.w *= node.alpha;
        // About half a step of 8-bit alpha: nothing would be seen, so the layout and vertices are
        // saved.
        if (color.w <= 0.002f) continue;
        // Taken before painting, so that the turn touches only the vertices this graphic adds.
        int firstVertex = list.VtxBuffer.Size;
        PaintGraphic(*graphic, node, color, list, height);
        if (node.turned()) TurnVertices(list, firstVertex, node, height);
    }
}

void UiPainter::PaintGraphic(const Graphic& graphic, const UiNode& node, const Vec4& color, ImDrawList& list, int height) {
    // On a screen 720 high, a rectangle from y 100 to 150 gets its top at 570 and its bottom at
    // 620.
    ImVec2 topLeft(node.rect.min.x, static_cast<float>(height) - node.rect.max().y);
    ImVec2 bottomRight(node.rect.max().x, static_cast<float>(height) - node.rect.min.y);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (!image->sprite) {
            // The marker takes the texture's place for a plain fill. The pop restores the previous
            // texture for whatever is drawn next.
            list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(GlDrawListRenderer::kSolid)));
            list.AddRectFilled(topLeft, bottomRight, Pack(color));
            list.PopTextureID();
            return;
        }
        if (image->preserveAspect && image->sprite->height() > 0) {
            float aspect = static_cast<float>(image->sprite->width()) / static_cast<float>(image->sprite->height());
            ImVec2 size(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
            // A 200 x 100 picture in a 100 x 100 rectangle has aspect 2 against 1, so it becomes
            // 100 x 50 with 25 pixels free above and below.
            ImVec2 fitted = size.x / size.y > aspect ? ImVec2(size.y * aspect, size.y) : ImVec2(size.x, size.x / aspect);
            topLeft = ImVec2(topLeft.x + (size.x - fitted.x) * 0.5f, topLeft.y + (size.y - fitted.y) * 0.5f);
            bottomRight = ImVec2(topLeft.x + fitted.x, topLeft.y + fitted.y);
        }
        auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(image->sprite)));
        list.AddImage(texture, topLeft, bottomRight, ImVec2(0, 0), ImVec2(1, 1), Pack(color));
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        PaintText(*text, node, Pack(color), list, height);
    }
}

void UiPainter::PaintText(const Text& text, const UiNode& node, unsigned color, ImDrawList& list, int height) {
    if (text.text.empty()) return;
    // The font size is in canvas units; the node's scale brings it to screen pixels.
    float pixels = static_cast<float>(text.fontSize) * node.scale;
    ImFont* font = fonts_.Pick(text.font, pixels);
    if (!font || pixels <= 0.0f) return;
    std::vector<Line> lines = WrapLines(*font, pixels, text.text, node.rect.size.x);
    // The alignments count along rows of three: 5 is column 2, row 1, so right and middle.
    // Reordering the enumeration would break this.
    int column = static_cast<int>(text.alignment) % 3;
    int row = static_cast<int>(text.alignment) / 3;
    float top = static_cast<float>(height) - node.rect.max().y;
    float total = pixels * static_cast<float>(lines.size());
    // Three lines of 20 pixels in a rectangle 100 high start 20 below its top when centred. Text
    // taller than its rectangle gets a negative offset and sticks out evenly.
    float y = top + (row == 0 ? 0.0f : row == 1 ? (node.rect.size.y - total) * 0.5f : node.rect.size.y - total);
    for (const Line& line : lines) {
        // Measured without a wrap width, because the line is already broken to fit.
        float lineWidth = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.begin, line.end).x;
        float x = node.rect.min.x + (column == 0 ? 0.0f : column == 1 ? (node.rect.size.x - lineWidth) * 0.5f
                                                                       : node.rect.size.x - lineWidth);
        list.AddText(font, pixels, ImVec2(x, y), color, line.begin, line.end);
        y += pixels;
    }
}

}  // namespace hb
