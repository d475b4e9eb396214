/*
 * Stores a surface's look and moves its named floats to and from JSON. The float map can be
 * searched by string_view, so lookups build no string.
 */
#include "engine/render/Material.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Material);

void Codec<MaterialFloats>::Read(const Json& value, MaterialFloats& out, ReadContext& context) {
    if (!value.is_object()) codec_detail::Expected(context, "an object of named numbers", value);
    // Old entries go first, so the result holds just the names in the data and is not merged with
    // earlier values.
    out.clear();
    for (const auto& [name, number] : value.items()) {
        // The scope ties an error in a number to its name.
        ReadContext::Scope scope(context, name);
        out[name] = codec_detail::ReadNumber(number, context);
    }
}

Json Codec<MaterialFloats>::Write(const MaterialFloats& value) {
    Json object = Json::object();
    for (const auto& [name, number] : value) object[name] = number;
    return object;
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("floats", &Material::floats);
}

std::shared_ptr<Material> Material::Clone() const {
    // Fields are copied one by one, so a new field must be added here too or clones will lose it.
    // The texture pointer is shared, not duplicated, while the floats become the clone's own.
    auto copy = std::make_shared<Material>();
    copy->assetPath = assetPath;
    copy->shader = shader;
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureOffset = mainTextureOffset;
    copy->mainTextureScale = mainTextureScale;
    copy->floats = floats;
    return copy;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats.find(name);
    if (it != floats.end()) it->second = value;
    else floats.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    // A missing name and a stored 0 look the same here; HasFloat tells them apart.
    return it == floats.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }

void Material::SetTextureOffset(std::string_view name, const Vec2& offset) {
    if (name == kMainTexture) mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    return name == kMainTexture ? mainTextureOffset : Vec2(0.0f);
}

}  // namespace hb
