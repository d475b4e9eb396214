#pragma once

#include "engine/scene/Layers.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hb {

// assets/build.json: the scenes of the game by build index, and the project's layer names.
//   {"scenes": ["SplashScene", "MainMenu", ...], "layers": {"Controller": 11},
//    "ignoreCollisions": [["Controller", "Default"], ["Controller", {"except": ["Player"]}]]}
// Each ignored pair names a layer (by name or number) and a layer or a layer mask it never meets.
// Scene NAME lives in assets/scenes/NAME.json.
class BuildList {
public:
    static std::optional<BuildList> Load(const std::filesystem::path& assetsRoot, std::string& error);

    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::map<std::string, int>& layers() const { return layers_; }
    const std::vector<Layers::IgnoredCollision>& ignoredCollisions() const { return ignoredCollisions_; }
    // -1 when the scene is not in the list.
    int IndexOf(const std::string& name) const;
    std::filesystem::path FileOf(const std::string& name) const;

private:
    std::filesystem::path scenesFolder_;
    std::vector<std::string> scenes_;
    std::map<std::string, int> layers_;
    std::vector<Layers::IgnoredCollision> ignoredCollisions_;
};

}  // namespace hb
