#pragma once

#include "engine/backend/gl/GlApi.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>

namespace hb {

// GL textures for the game's textures, uploaded on first use and again when their pixels
// change; textures whose asset is gone are freed at the next Collect.
class GlTextureCache {
public:
    // The game's textures take the filter that the context draws cheaply.
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // A white texel for surfaces without a texture.
    GLuint white() const { return white_; }
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    void Collect();

    // Mipmapped textures stay smooth however far away they are drawn: Trilinear blends the two
    // nearest mip levels; NearestLevel reads one, which costs a software rasteriser half as much
    // and shows only as a faint seam where a floor far off changes level. Bilinear textures are
    // only ever drawn at about their own size (the interface's font atlas) and have no mip levels.
    enum class Filter { Trilinear, NearestLevel, Bilinear };
    static GLuint Upload(int width, int height, const uint8_t* rgba, bool repeat, Filter filter);

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint texture = 0;
        uint64_t version = 0;
    };

    Filter filter_ = Filter::Trilinear;
    GLuint white_ = 0;
    std::map<const Texture2D*, Entry> entries_;
};

}  // namespace hb
