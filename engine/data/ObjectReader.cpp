/*
 * Builds scene objects from JSON descriptions, recursing through their children. Each description
 * has its keys checked, becomes a new object or a template's copy, and then has its properties,
 * overrides, components and children applied in that order. Failures go through ReadContext::Fail,
 * which does not return, and nested Scope objects keep the context's pointer on the value being
 * read. Nesting depth and object count live in the reader for the whole recursion, so the count
 * covers everything one reader has created.
 */
#include "engine/data/ObjectReader.h"

#include "engine/data/Codec.h"
#include "engine/data/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace hb {

namespace {

// Has to list each key that the readers below look up: a key handled there but absent here is
// refused before its reader runs.
constexpr std::array kObjectKeys{"name",     "tag",      "layer",      "active",   "position",
                                 "rotation", "scale",    "components", "children", "template",
                                 "overrides"};

// The registry holds asset types too, so a name that is found still fails unless its kind is
// Component. The dereference at the end relies on Fail not returning.
const TypeInfo& ComponentType(const Json& name, ReadContext& context) {
    if (!name.is_string()) codec_detail::Expected(context, "a component type name", name);
    const TypeInfo* type = TypeRegistry::Find(name.get<std::string>());
    if (!type || type->kind != TypeInfo::Kind::Component)
        context.Fail(fmt::format("unknown component \"{}\"", name.get<std::string>()));
    return *type;
}

// Levels of objects from `root` down, itself included. Templates were read with the same
// limit, so the recursion is bounded.
int Height(const Transform& root) {
    // A childless object leaves this at 0 and returns 1; a root with a child and a grandchild
    // returns 3.
    int tallest = 0;
    for (const Transform* child : root.children()) tallest = std::max(tallest, Height(*child));
    return tallest + 1;
}

// Counts `root` as well, so a template whose root has two childless children adds 3 to the total.
size_t ObjectsIn(const Transform& root) {
    size_t count = 1;
    for (const Transform* child : root.children()) count += ObjectsIn(*child);
    return count;
}

}  // namespace

GameObject& ObjectReader::Read(const Json& description, Transform* parent) {
    if (!description.is_object()) codec_detail::Expected(context_, "an object description", description);
    // Keys are checked before Create, so a misspelt one fails before this object is added to the
    // scene.
    for (const auto& [key, value] : description.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            ReadContext::Scope scope(context_, key);
            context_.Fail(fmt::format("unknown field \"{}\" of an object", key));
        }
    }
    GameObject& object = Create(description, parent);
    ReadProperties(description, object);
    // Overrides run before components and children are added, so their paths and types reach only
    // what came with the template's copy, not what this same description adds.
    if (description.contains("overrides")) ReadOverrides(description["overrides"], object);
    if (description.contains("components")) ReadComponents(description["components"], object);
    if (description.contains("children")) ReadChildren(description["children"], object);
    return object;
}

GameObject& ObjectReader::Create(const Json& description, Transform* parent) {
    if (!description.contains("template")) {
        if (description.contains("overrides")) {
            ReadContext::Scope scope(context_, "overrides");
            context_.Fail("overrides need a template");
        }
        // Counted before the object is made, as the template branch does too, so the limit stops
        // the work instead of reporting it afterwards.
        CountObjects(1);
        return target_.CreateObject("GameObject", parent);
    }
    // Stays open to the end of the method, so the count and depth failures below are also reported
    // at "template".
    ReadContext::Scope scope(context_, "template");
    std::shared_ptr<Template> source;
    Codec<std::shared_ptr<Template>>::Read(description["template"], source, context_);
    if (!source) context_.Fail("expected a template file name");
    CountObjects(ObjectsIn(source->root().transform()));
    GameObject& copy = target_.Instantiate(source->root(), parent);
    copy.name = source->root().name;
    // `depth_` is the number of ancestors read from this file, and the copy brings its own levels.
    // At depth 250 a copy of height 6 reaches exactly 256 and passes; height 7 is refused.
    if (depth_ + Height(copy.transform()) > kMaxDepth)
        context_.Fail(fmt::format("with the template's own objects, objects are nested deeper than {} levels", kMaxDepth));
    return copy;
}

// Adds before comparing, so the message can give the total that would result. Exactly kMaxObjects
// is still accepted.
void ObjectReader::CountObjects(size_t added) {
    objects_ += added;
    if (objects_ > kMaxObjects)
        context_.Fail(fmt::format("with this object the file would hold {} objects, more than the {} a scene or template may "
                                  "hold (its templates' copies counted)",
                                  objects_, kMaxObjects));
}

void ObjectReader::ReadProperties(const Json& description, GameObject& object) {
    // Returns false for an absent key without touching `value`. The callers below use their local
    // only on true, so an absent key leaves the object's default or the template's value in place.
    // The codec is chosen by the type of the local passed in.
    auto read = [&](const char* key, auto& value) {
        if (!description.contains(key)) return false;
        ReadContext::Scope scope(context_, key);
        Codec<std::decay_t<decltype(value)>>::Read(description[key], value, context_);
        return true;
    };
    if (std::string name; read("name", name)) {
        // "/" separates the names of an object path: such a name could never be found again.
        if (name.find('/') != std::string::npos) {
            ReadContext::Scope scope(context_, "name");
            context_.Fail(fmt::format("an object name may not hold \"/\", got \"{}\"", name));
        }
        object.name = name;
    }
    if (std::string tag; read("tag", tag)) object.SetTag(tag);
    if (description.contains("layer")) {
        ReadContext::Scope scope(context_, "layer");
        object.SetLayer(Layers::Read(description["layer"], context_));
    }
    if (Vec3 position; read("position", position)) object.transform().SetLocalPosition(position);
    if (Quat rotation; read("rotation", rotation)) object.transform().SetLocalRotation(rotation);
    if (Vec3 scale; read("scale", scale)) object.transform().SetLocalScale(scale);
    if (bool active; read("active", active)) object.SetActive(active);
}

void ObjectReader::ReadComponents(const Json& list, GameObject& object) {
    ReadContext::Scope scope(context_, "components");
    if (!list.is_array()) codec_detail::Expected(context_, "an array of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope element(context_, i);
        const Json& description = list[i];
        if (!description.is_object() || !description.contains("type"))
            context_.Fail("expected a component with a \"type\"");
        // Declared outside the inner block so that it outlives the "type" scope: type errors point
        // at the "type" member, later ones at the component or its fields.
        const TypeInfo* type;
        {
            ReadContext::Scope typeScope(context_, "type");
            type = &ComponentType(description["type"], context_);
            if (type->IsAbstract()) context_.Fail(fmt::format("component \"{}\" is abstract", type->name));
        }
        Component* component = object.AddComponent(*type);
        // Taken while the element's scope is open, so it names this entry; for the third component
        // it ends in "components/2".
        component->SetDataPointer(context_.Pointer());
        // "type" and "enabled" are handled here and are not left for ReadFields, so they are
        // removed from a copy; the description itself is const.
        Json fields = description;
        fields.erase("type");
        if (fields.contains("enabled")) {
            ReadContext::Scope enabledScope(context_, "enabled");
            bool enabled = true;
            Codec<bool>::Read(fields["enabled"], enabled, context_);
            component->SetEnabled(enabled);
            fields.erase("enabled");
        }
        type->ReadFields(Holder<Component>::To(component), fields, context_);
    }
}

void ObjectReader::ReadOverrides(const Json& overrides, GameObject& object) {
    ReadContext::Scope scope(context_, "overrides");
    if (!overrides.is_object()) codec_detail::Expected(context_, "an object of paths", overrides);
    for (const auto& [path, byComponent] : overrides.items()) {
        ReadContext::Scope pathScope(context_, path);
        // An empty path means the copy itself and is answered without a search; other paths are
        // looked up from the copy's transform.
        Transform* target = path.empty() ? &object.transform() : object.transform().Find(path);
        if (!target) context_.Fail(fmt::format("no object at path \"{}\" in the template", path));
        if (!byComponent.is_object()) codec_detail::Expected(context_, "an object of component types", byComponent);
        for (const auto& [typeName, fields] : byComponent.items()) {
            ReadContext::Scope typeScope(context_, typeName);
            // The key is wrapped as JSON so that the same check serves here and in ReadComponents.
            const TypeInfo& type = ComponentType(Json(typeName), context_);
            Component* component = target->gameObject().GetComponent(type);
            if (!component) context_.Fail(fmt::format("object \"{}\" has no {}", path, typeName));
            type.ReadFields(Holder<Component>::To(component), fields, context_);
        }
    }
}

void ObjectReader::ReadChildren(const Json& list, GameObject& object) {
    ReadContext::Scope scope(context_, "children");
    if (!list.is_array()) codec_detail::Expected(context_, "an array of objects", list);
    // The top object has depth 0, so depth 255 is the 256th and last level. An object there may
    // have an empty list but no children.
    if (!list.empty() && depth_ + 1 >= kMaxDepth)
        context_.Fail(fmt::format("objects are nested deeper than {} levels", kMaxDepth));
    // Raised once for the whole list, since siblings share a level. Create and nested ReadChildren
    // calls read it during the loop.
    ++depth_;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope element(context_, i);
        Read(list[i], &object.transform());
    }
    --depth_;
}

}  // namespace hb
