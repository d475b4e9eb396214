/*
 * Reads build.json under the assets root into an ordered list of scenes and a map of layer
 * numbers, then answers lookups by scene name. A scene's position in the list is its build index.
 * Load builds the whole list before returning it, and a DataError thrown on the way becomes
 * nullopt with the reason in error, so callers don't receive a half-read list.
 */
#include "engine/time/BuildList.h"

#include "engine/data/Codec.h"
#include "engine/data/JsonFile.h"

namespace hb {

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
                    // Both ends are valid: 0 and 31 pass, -1 and 32 fail.
                    if (layerNumber < 0 || layerNumber > 31) context.Fail("expected a layer from 0 to 31");
                    list.layers_[name] = layerNumber;
                }
            } else {
                // Unknown keys are errors, so a misspelt "layers" is reported rather than ignored.
                context.Fail(fmt::format("unknown field \"{}\" of the build list", key));
            }
        }
        return list;
    } catch (const DataError& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

int BuildList::IndexOf(const std::string& name) const {
    // If a name is listed twice, the lower index wins.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

std::filesystem::path BuildList::FileOf(const std::string& name) const { return scenesFolder_ / (name + ".json"); }

}  // namespace hb
