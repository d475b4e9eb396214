/*
 * Turns scene documents into detached scenes and scenes back into documents. Load reads and parses
 * the file and hands the document to Build, which checks the top-level keys, reads the objects in
 * order and then resolves the references between them. A mismatch arrives as a DataError and
 * leaves as the result's error text with a null scene. Write walks the object tree from its roots
 * and produces the keys ObjectReader reads, except "template" and "overrides".
 */
#include "engine/data/SceneLoader.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Codec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectReader.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace hb {

SceneLoader::Result SceneLoader::Build(const nlohmann::json& document, const std::string& fileName,
                                       AssetDatabase& assets) {
    Result result;
    // Owned locally until everything has succeeded, so an early return destroys the partly built
    // scene.
    auto scene = std::make_unique<Scene>(Scene::Mode::Detached);
    ReadContext context(fileName, &assets);
    try {
        if (!document.is_object()) codec_detail::Expected(context, "an object", document);
        for (const auto& [key, value] : document.items()) {
            if (key == "objects" || key == "settings") continue;
            ReadContext::Scope scope(context, key);
            context.Fail(fmt::format("unknown field \"{}\" of a scene", key));
        }
        if (document.contains("settings")) {
            ReadContext::Scope scope(context, "settings");
            if (!document["settings"].is_object()) codec_detail::Expected(context, "an object", document["settings"]);
            // Settings are handed back beside the scene, not stored in it, and may already be
            // filled when a later step fails.
            result.settings = document["settings"];
        }
        if (document.contains("objects")) {
            ReadContext::Scope scope(context, "objects");
            const nlohmann::json& objects = document["objects"];
            if (!objects.is_array()) codec_detail::Expected(context, "an array of objects", objects);
            ObjectReader reader(*scene, context);
            for (size_t i = 0; i < objects.size(); ++i) {
                ReadContext::Scope element(context, i);
                reader.Read(objects[i], nullptr);
            }
        }
        // Must follow the last object: a reference may name an object that stands further down in
        // the file.
        context.ResolveReferences(*scene);
    } catch (const DataError& failure) {
        result.error = failure.what();
        return result;
    }
    result.scene = std::move(scene);
    return result;
}

SceneLoader::Result SceneLoader::Load(const std::filesystem::path& file, const std::string& fileName,
                                      AssetDatabase& assets) {
    Result result;
    std::optional<nlohmann::json> document = JsonFile::Read(file, fileName, result.error);
    if (!document) return result;
    return Build(*document, fileName, assets);
}

namespace {

// Tag "Untagged", layer 0 and active true are left out. Reading leaves a property with no key as
// the new object has it, so these values must match a new object's defaults.
nlohmann::json WriteObject(const GameObject& object) {
    nlohmann::json description;
    description["name"] = object.name;
    if (object.tag() != "Untagged") description["tag"] = object.tag();
    if (object.layer() != 0) description["layer"] = object.layer();
    if (!object.activeSelf()) description["active"] = false;
    description["position"] = Codec<Vec3>::Write(object.transform().localPosition());
    description["rotation"] = Codec<Quat>::Write(object.transform().localRotation());
    description["scale"] = Codec<Vec3>::Write(object.transform().localScale());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        nlohmann::json fields = nlohmann::json::object();
        // "type" and "enabled" sit among the component's own fields, the layout from which
        // ReadComponents takes them out again.
        fields["type"] = component->Type().name;
        if (!component->enabled()) fields["enabled"] = false;
        component->Type().WriteFields(Holder<Component>::To(component.get()), fields);
        components.push_back(std::move(fields));
    }
    if (!components.empty()) description["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    // Recursion goes through the transforms, which hold the hierarchy, and keeps the order of the
    // children.
    for (const Transform* child : object.transform().children()) children.push_back(WriteObject(child->gameObject()));
    if (!children.empty()) description["children"] = std::move(children);
    return description;
}

}  // namespace

nlohmann::json SceneLoader::Write(const Scene& scene) {
    nlohmann::json document;
    // Taken from the scene itself, whereas Build returns settings only in its result.
    document["settings"] = scene.settings();
    document["objects"] = nlohmann::json::array();
    for (const GameObject* root : scene.Roots()) document["objects"].push_back(WriteObject(*root));
    return document;
}

}  // namespace hb
