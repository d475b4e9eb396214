// The scene and template reader on arbitrary text, through the real loader into a detached scene, with the
// shipped assets for the templates, weapons and sounds it names. Beyond not crashing: a rejected
// file is named with a JSON pointer into it; an accepted one is written back as a scene file that
// reads again into a scene with the same objects, and its world hash can be taken.
#include "engine/core/WorldHash.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr const char* kFile = "fuzz.json";

size_t CountObjects(const nlohmann::json& objects) {
    size_t count = 0;
    for (const nlohmann::json& object : objects) {
        ++count;
        if (object.contains("children")) count += CountObjects(object["children"]);
    }
    return count;
}

// References are written as paths, which name the first of several siblings of the same name;
// such a scene may not read back the same, and that is not the reader's fault.
bool HasAmbiguousPaths(const nlohmann::json& objects) {
    std::set<std::string> names;
    for (const nlohmann::json& object : objects) {
        if (!names.insert(object.value("name", std::string())).second) return true;
        if (object.contains("children") && HasAmbiguousPaths(object["children"])) return true;
    }
    return false;
}

hb::AssetDatabase& Assets() {
    static hb::AssetDatabase assets(HB_SOURCE_ASSETS_DIR);
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<nlohmann::json> document = hb::JsonFile::Parse(text, kFile, error);
    if (!document) {
        if (error.rfind(std::string(kFile) + ": /: ", 0) != 0) __builtin_trap();
        return 0;
    }
    // A template's object is read by the same object reader as a scene's; the shipped templates
    // among the seeds are read as scenes of their one object.
    if (document->is_object() && document->value("type", nlohmann::json()) == "Template" && document->contains("object"))
        document = nlohmann::json{{"objects", nlohmann::json::array({(*document)["object"]})}};
    hb::SceneLoader::Result loaded = hb::SceneLoader::Build(*document, kFile, Assets());
    if (!loaded.scene) {
        if (error = loaded.error; error.rfind(std::string(kFile) + ": /", 0) != 0) __builtin_trap();
        return 0;
    }
    (void)hb::WorldHash::Of(*loaded.scene);
    nlohmann::json written = hb::SceneLoader::Write(*loaded.scene);
    std::string writtenText = written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::optional<nlohmann::json> reparsed = hb::JsonFile::Parse(writtenText, kFile, error);
    if (!reparsed) __builtin_trap();
    hb::SceneLoader::Result again = hb::SceneLoader::Build(*reparsed, kFile, Assets());
    if (!again.scene) {
        if (!HasAmbiguousPaths(written["objects"])) __builtin_trap();
        return 0;
    }
    if (CountObjects(hb::SceneLoader::Write(*again.scene)["objects"]) != CountObjects(written["objects"])) __builtin_trap();
    return 0;
}
