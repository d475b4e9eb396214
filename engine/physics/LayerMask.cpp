/*
 * Builds layer masks from layer numbers or names and converts them to and from JSON, one bit per
 * layer. Reading accepts an integer, a list, or an object with a single "except" list; Write
 * produces only the two list forms.
 */
#include "engine/physics/LayerMask.h"

#include "engine/scene/Layers.h"

#include <bit>

namespace hb {

namespace {

uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

uint32_t ReadLayerList(const Json& list, ReadContext& context) {
    if (!list.is_array()) codec_detail::Expected(context, "a list of layer numbers or names", list);
    uint32_t bits = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope scope(context, i);
        // The scope puts the element's index in the context while it is read. A repeated layer
        // just sets the same bit again.
        bits |= Bit(Layers::Read(list[i], context));
    }
    return bits;
}

Json LayerList(uint32_t bits) {
    Json list = Json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (bits & Bit(layer)) list.push_back(layer);
    return list;
}

}  // namespace

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    uint32_t bits = 0;
    // Numbers out of range are skipped, since shifting by a negative count or by 32 or more is
    // undefined.
    for (int layer : layers)
        if (layer >= 0 && layer < Layers::kCount) bits |= Bit(layer);
    return LayerMask(bits);
}

LayerMask LayerMask::AllExcept(std::initializer_list<int> layers) { return ~Of(layers); }

LayerMask LayerMask::GetMask(std::initializer_list<const char*> layerNames) {
    uint32_t bits = 0;
    // A name that gives a negative number is skipped, so a mask of unknown names only is empty.
    for (const char* name : layerNames)
        if (int layer = Layers::NameToLayer(name); layer >= 0) bits |= Bit(layer);
    return LayerMask(bits);
}

void Codec<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
    if (value.is_number_integer()) {
        // Stored masks are 32-bit patterns; -1 (every bit) is as good as 4294967295.
        int64_t bits = value.get<int64_t>();
        // The 64-bit read lets both signed and unsigned 32-bit values through; the cast then maps
        // -1 to all bits set.
        if (bits < INT32_MIN || bits > UINT32_MAX) codec_detail::Expected(context, "a 32-bit layer mask", value);
        out = LayerMask(static_cast<uint32_t>(bits));
        return;
    }
    if (value.is_array()) {
        out = LayerMask(ReadLayerList(value, context));
        return;
    }
    if (value.is_object() && value.size() == 1 && value.contains("except")) {
        ReadContext::Scope scope(context, "except");
        out = LayerMask(~ReadLayerList(value["except"], context));
        return;
    }
    codec_detail::Expected(context, "a layer mask (an integer, a list of layers or {\"except\": [layers]})", value);
}

Json Codec<LayerMask>::Write(const LayerMask& value) {
    // Writes whichever list is shorter: with more than half the layers set, the missing ones are
    // listed, so every layer but 2 becomes {"except": [2]}.
    if (std::popcount(value.value) > Layers::kCount / 2) return Json{{"except", LayerList(~value.value)}};
    return LayerList(value.value);
}

}  // namespace hb
