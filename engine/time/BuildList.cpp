/*
 * Loads the build list from JSON into scene names, project layer numbers and pairs of layers that
 * ignore each other's collisions. Load goes over the fields first and reads the pairs afterwards,
 * because they need the finished layer names. The helpers turn a layer name or number into an
 * index, and a layer entry into a 32-bit mask. A DataError raised on the way becomes the error
 * text that Load hands back.
 */
#include "engine/time/BuildList.h"

#include "engine/data/Codec.h"
#include "engine/data/JsonFile.h"

namespace hb {

namespace {

// Names come from the engine's own table and the file's "layers", which may stand after the
// pairs that use them.
int ReadNamedLayer(const Json& value, const std::map<std::string, int>& projectLayers, ReadContext& context) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        // Project names are looked up first, so a project layer that reuses a built-in name hides
        // the built-in one.
        if (auto it = projectLayers.find(name); it != projectLayers.end()) return it->second;
        int builtIn = Layers::NameToLayer(name);
        if (builtIn < 0) context.Fail(fmt::format("unknown layer \"{}\"", name));
        return builtIn;
    }
    int layer = -1;
    if (!value.is_number_integer()) codec_detail::Expected(context, "a layer number or name", value);
    Codec<int>::Read(value, layer, context);
    // Callers shift 1u by the result, which is defined only for 0 to 31.
    if (layer < 0 || layer >= Layers::kCount) context.Fail("expected a layer from 0 to 31");
    return layer;
}

// Returns a mask with one bit per layer. A plain layer 11 becomes 1u << 11, or 0x800. With
// "except", the listed layers are collected and then inverted: excepting layer 8 gives ~0x100, or
// 0xFFFFFEFF, and an empty list gives all 32 bits.
uint32_t ReadLayerSet(const Json& value, const std::map<std::string, int>& projectLayers, ReadContext& context) {
    if (!value.is_object()) return 1u << ReadNamedLayer(value, projectLayers, context);
    if (value.size() != 1 || !value.contains("except") || !value["except"].is_array())
        codec_detail::Expected(context, "a layer or {\"except\": [layers]}", value);
    ReadContext::Scope except(context, "except");
    uint32_t kept = 0;
    for (size_t i = 0; i < value["except"].size(); ++i) {
        ReadContext::Scope item(context, i);
        kept |= 1u << ReadNamedLayer(value["except"][i], projectLayers, context);
    }
    return ~kept;
}

std::vector<Layers::IgnoredCollision> ReadIgnoredCollisions(const Json& value,
                                                            const std::map<std::string, int>& projectLayers,
                                                            ReadContext& context) {
    if (!value.is_array()) codec_detail::Expected(context, "a list of layer pairs", value);
    std::vector<Layers::IgnoredCollision> pairs;
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope entry(context, i);
        const Json& pair = value[i];
        if (!pair.is_array() || pair.size() != 2) codec_detail::Expected(context, "a pair of layers", pair);
        int layer = 0;
        {
            // The inner block closes the scope of element 0 before that of element 1 opens, so the
            // two don't nest.
            ReadContext::Scope first(context, size_t{0});
            layer = ReadNamedLayer(pair[0], projectLayers, context);
        }
        ReadContext::Scope second(context, size_t{1});
        pairs.emplace_back(layer, ReadLayerSet(pair[1], projectLayers, context));
    }
    return pairs;
}

}  // namespace

std::optional<BuildList> BuildList::Load(const std::filesystem::path& assetsRoot, std::string& error) {
    std::filesystem::path file = assetsRoot / "build.json";
    std::optional<Json> parsed = JsonFile::Read(file, file.string(), error);
    if (!parsed) return std::nullopt;
    const Json& document = *parsed;
    ReadContext context(file.string(), nullptr);
    try {
        if (!document.is_object()) codec_detail::Expected(context, "an object", document);
        BuildList list;
        list.scenesFolder_ = assetsRoot / "scenes";
        for (const auto& [key, value] : document.items()) {
            ReadContext::Scope scope(context, key);
            if (key == "scenes") {
                Codec<std::vector<std::string>>::Read(value, list.scenes_, context);
            } else if (key == "layers") {
                if (!value.is_object()) codec_detail::Expected(context, "an object of layer numbers", value);
                for (const auto& [name, number] : value.items()) {
                    ReadContext::Scope layer(context, name);
                    int layerNumber = 0;
                    Codec<int>::Read(number, layerNumber, context);
                    if (layerNumber < 0 || layerNumber > 31) context.Fail("expected a layer from 0 to 31");
                    list.layers_[name] = layerNumber;
                }
            } else if (key == "ignoreCollisions") {
                // Read after the loop, once layers_ holds the project's names wherever they stand
                // in the file.
                continue;
            } else {
                context.Fail(fmt::format("unknown field \"{}\" of the build list", key));
            }
        }
        if (auto ignored = document.find("ignoreCollisions"); ignored != document.end()) {
            ReadContext::Scope scope(context, "ignoreCollisions");
            list.ignoredCollisions_ = ReadIgnoredCollisions(*ignored, list.layers_, context);
        }
        return list;
    } catch (const DataError& failure) {
        // A DataError during the read drops the half-filled list, so the caller gets either a
        // complete list or just this text.
        error = failure.what();
        return std::nullopt;
    }
}

// Compares names exactly, case included; when a name is listed twice, the first index wins.
int BuildList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

// Only puts the path together. Neither the list nor the disk is consulted, so the file may not
// exist.
std::filesystem::path BuildList::FileOf(const std::string& name) const { return scenesFolder_ / (name + ".json"); }

}  // namespace hb
