#pragma once

#include "engine/data/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace hb {

class ReadContext;

// Loads assets by file name under an assets folder and shares them: each file is loaded once.
//
// A JSON asset names its type: {"type": "Weapon", ...fields}. Described asset types are read
// field by field; types with a structure of their own (templates, animator controllers) register
// a JSON loader, and non-JSON files (sounds) a loader by file extension.
class AssetDatabase {
public:
    using JsonLoader = std::function<std::shared_ptr<Asset>(const nlohmann::json& document, ReadContext& context,
                                                            AssetDatabase& assets)>;
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

    explicit AssetDatabase(std::filesystem::path root = DefaultRoot());

    // The shipped assets: $HOUSEBREAK_ASSETS if set, else assets/ beside the executable's
    // install, else the source tree's.
    static std::filesystem::path DefaultRoot();
    const std::filesystem::path& Root() const { return root_; }
    // A name relative to the root, or an absolute path (test fixtures).
    std::filesystem::path PathOf(const std::string& name) const;

    // Null with `error` set when the file is missing or does not fit.
    std::shared_ptr<Asset> Load(const std::string& name, std::string& error);
    template <class T>
    std::shared_ptr<T> Load(const std::string& name, std::string& error) {
        std::shared_ptr<Asset> asset = Load(name, error);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) error = name + ": is not a " + T::StaticType().name + " asset";
        return typed;
    }
    // For readers of another file: a failure is reported at the referring place.
    std::shared_ptr<Asset> LoadFor(const std::string& name, ReadContext& referrer);

    static void RegisterJsonLoader(const std::string& typeName, JsonLoader loader);
    static void RegisterFileLoader(const std::string& extension, FileLoader loader);

private:
    std::shared_ptr<Asset> LoadJson(const std::string& name, const std::filesystem::path& file);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::set<std::string> loading_;
};

}  // namespace hb
