/*
 * Turns asset names into shared objects. Load answers from its cache or picks a reader by file
 * extension; for JSON, LoadJson picks again by the document's "type", using a registered loader or
 * a described type filled field by field. Assets that name other assets come back in through
 * LoadFor, so Load can be running several times at once, nested. The loader tables are shared by
 * the whole process, while the cache belongs to one database.
 */
#include "engine/data/AssetDatabase.h"

#include "engine/data/ReadContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/JsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace hb {

namespace {

// Built on first use, so a loader can be registered from a static initialiser in any source file.
std::map<std::string, AssetDatabase::JsonLoader>& JsonLoaders() {
    static std::map<std::string, AssetDatabase::JsonLoader> loaders;
    return loaders;
}

std::map<std::string, AssetDatabase::FileLoader>& FileLoaders() {
    static std::map<std::string, AssetDatabase::FileLoader> loaders;
    return loaders;
}

// Empty when the link cannot be read, which makes DefaultRoot look for "assets" in the working
// directory.
std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path.parent_path();
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetDatabase::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* configured = std::getenv("HOUSEBREAK_ASSETS"); configured && *configured) return configured;
    std::filesystem::path installed = ExecutableDirectory() / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    return HB_SOURCE_ASSETS_DIR;
}

std::filesystem::path AssetDatabase::PathOf(const std::string& name) const {
    std::filesystem::path path(name);
    return path.is_absolute() ? path : root_ / path;
}

// Registering a type name again replaces its earlier loader.
void AssetDatabase::RegisterJsonLoader(const std::string& typeName, JsonLoader loader) {
    JsonLoaders()[typeName] = std::move(loader);
}

void AssetDatabase::RegisterFileLoader(const std::string& extension, FileLoader loader) {
    FileLoaders()[extension] = std::move(loader);
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& name, std::string& error) {
    if (auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    // Catches cycles: if A names B and B names A, the inner request for A finds it still in
    // loading_ and fails instead of recursing without end.
    if (loading_.count(name)) {
        error = fmt::format("{}: /: refers to itself", name);
        return nullptr;
    }
    std::filesystem::path file = PathOf(name);
    std::shared_ptr<Asset> asset;
    loading_.insert(name);
    try {
        std::string extension = file.extension().string();
        if (extension == ".json") {
            asset = LoadJson(name, file);
        } else if (auto loader = FileLoaders().find(extension); loader != FileLoaders().end()) {
            asset = loader->second(file, error);
        } else {
            error = fmt::format("{}: /: no loader for \"{}\" files", name, extension);
        }
    } catch (const DataError& failure) {
        // Errors thrown while reading the document end here and become the null result with a
        // message.
        error = failure.what();
    }
    loading_.erase(name);
    // Failures are not cached, so a later request tries the file again.
    if (!asset) return nullptr;
    asset->assetPath = name;
    cache_[name] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadFor(const std::string& name, ReadContext& referrer) {
    std::string error;
    std::shared_ptr<Asset> asset = Load(name, error);
    if (!asset) referrer.Fail(fmt::format("cannot load asset \"{}\": {}", name, error));
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadJson(const std::string& name, const std::filesystem::path& file) {
    std::string error;
    std::optional<nlohmann::json> parsed = JsonFile::Read(file, name, error);
    if (!parsed) throw DataError(error);
    const nlohmann::json& document = *parsed;
    ReadContext context(name, this);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string())
        context.Fail("expected an object with a \"type\" string");
    std::string typeName = document["type"].get<std::string>();
    // Registered loaders come before described types, so a loader wins if a name has both.
    if (auto loader = JsonLoaders().find(typeName); loader != JsonLoaders().end())
        return loader->second(document, context, *this);

    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Asset || type->IsAbstract()) {
        // The scope makes the error point at the "type" key rather than at the whole document.
        ReadContext::Scope scope(context, "type");
        context.Fail(fmt::format("unknown asset type \"{}\"", typeName));
    }
    // Owned before its fields are read, so a failure in ReadFields frees it.
    std::shared_ptr<Asset> asset(static_cast<Asset*>(type->create()));
    nlohmann::json fields = document;
    // Removed from a copy, so that ReadFields is given field values alone.
    fields.erase("type");
    type->ReadFields(asset.get(), fields, context);
    // Nothing here resolves deferred object references, so an asset holding one would be left with
    // an empty reference.
    if (context.HasPendingReferences()) context.Fail("assets cannot refer to scene objects");
    return asset;
}

}  // namespace hb
