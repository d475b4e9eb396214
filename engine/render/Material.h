#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Codec.h"
#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

template <class T>
class TypeBuilder;

using MaterialFloats = std::map<std::string, float, std::less<>>;

// Named float parameters, written as a JSON object {"_Glossiness": 0.5}.
template <>
struct Codec<MaterialFloats> : PlainCopy<MaterialFloats> {
    static void Read(const Json& value, MaterialFloats& out, ReadContext& context);
    static Json Write(const MaterialFloats& value);
};

// How a surface is drawn: a shader, a colour, a main texture with its offset and scale, and named
// float parameters that the shader reads as uniforms of the same name.
//
//   {"type": "Material", "shader": "Lit", "color": [0.8, 0.7, 0.6, 1],
//    "mainTexture": "textures/Planks.png", "mainTextureScale": [1, 1], "floats": {"_WorldTiling": 1}}
//
// Shaders: "Lit" (the default: the directional light, ambient light and fog), "Unlit" (colour
// and texture only, still fogged), or a fragment shader file under assets/ ("shaders/Blur.frag")
// for full-screen passes. A colour with alpha below 1 is drawn blended, after the opaque surfaces.
// "_WorldTiling" above 0 maps the texture by world position instead of the mesh's own
// coordinates, one repeat per that many metres, so that boxes of any size tile evenly.
//
// Materials are shared assets; a renderer's own copy (MeshRenderer::material) may be changed at
// run time without touching the others.
class Material : public Asset {
    HB_TYPE(Material, void)

public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    static void Describe(TypeBuilder<Material>& type);

    std::string shader = "Lit";
    Vec4 color{1.0f};
    std::shared_ptr<Texture2D> mainTexture;
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    MaterialFloats floats;

    std::shared_ptr<Material> Clone() const;

    void SetFloat(std::string_view name, float value);
    // 0 for a parameter the material does not have.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    // Only the main texture ("_MainTex") has an offset; other names are ignored.
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    bool transparent() const { return color.w < 0.999f; }
};

}  // namespace hb
