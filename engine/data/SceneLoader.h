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

    // The three stages, so that loading can be spread over frames.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error);
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName,
                                               std::string& error);
    static Result Build(const nlohmann::json& document, const std::string& fileName, AssetDatabase& assets);

    static Result Load(const std::filesystem::path& file, const std::string& fileName, AssetDatabase& assets);

    // The scene's objects as a scene file (templates are written out in full).
    static nlohmann::json Write(const Scene& scene);
};

}  // namespace hb
