#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hb {

class AssetDatabase;
class Scene;

// Scene files: {"settings": {...}, "objects": [object descriptions (see ObjectReader)]}.
// A file is read whole into a detached scene or not at all, so a file that does not fit
// never leaves a half-loaded scene behind.
class SceneLoader {
public:
    struct Result {
        std::unique_ptr<Scene> scene;  // detached; null on failure
        nlohmann::json settings = nlohmann::json::object();
        std::string error;
    };

    // Reading and parsing go through JsonFile; building is the last stage of a load.
    static Result Build(const nlohmann::json& document, const std::string& fileName, AssetDatabase& assets);

    static Result Load(const std::filesystem::path& file, const std::string& fileName, AssetDatabase& assets);

    // The scene's objects as a scene file (templates are written out in full).
    static nlohmann::json Write(const Scene& scene);
};

}  // namespace hb
