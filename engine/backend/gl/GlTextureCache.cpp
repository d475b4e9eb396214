/*
 * Turns the pixels of Texture2D objects into GL textures and keeps each under its object's
 * address. Get answers with the white texel for a missing or short texture; otherwise it compares
 * the stored owner and version with the caller's and goes through Upload when either differs.
 * Collect drops the entries whose owner has died. The constructor and destructor issue GL calls
 * too, so the context must be current for the cache's whole life.
 */
#include "engine/backend/gl/GlTextureCache.h"

namespace hb {

namespace {

GLint MinifyFilter(GlTextureCache::Filter filter) {
    switch (filter) {
        case GlTextureCache::Filter::Trilinear: return GL_LINEAR_MIPMAP_LINEAR;
        case GlTextureCache::Filter::NearestLevel: return GL_LINEAR_MIPMAP_NEAREST;
        case GlTextureCache::Filter::Bilinear: return GL_LINEAR;
    }
    return GL_LINEAR;
}

}  // namespace

GlTextureCache::GlTextureCache() : filter_(GlSoftwareRasteriser() ? Filter::NearestLevel : Filter::Trilinear) {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, true, Filter::Bilinear);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Upload(int width, int height, const uint8_t* rgba, bool repeat, Filter filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The mipmapped filters need the whole chain of levels; without it GL treats the texture as
    // incomplete. Bilinear reads level 0 alone.
    if (filter != Filter::Bilinear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    // A 4 x 4 texture needs 64 bytes; with fewer, glTexImage2D would read past the end of the
    // buffer.
    if (!texture || texture->pixels().size() < static_cast<size_t>(texture->width()) * texture->height() * 4)
        return white_;
    Entry& entry = entries_[texture.get()];
    // A new texture can be given a dead one's address, so the key alone proves nothing: the weak
    // pointer must still lead to this very object.
    if (entry.texture && (entry.source.lock() != texture || entry.version != texture->version())) {
        glDeleteTextures(1, &entry.texture);
        entry.texture = 0;
    }
    if (!entry.texture) {
        entry.texture = Upload(texture->width(), texture->height(), texture->pixels().data(), true, filter_);
        entry.source = texture;
        entry.version = texture->version();
    }
    return entry.texture;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hb
