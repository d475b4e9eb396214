#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hb {

// An image in memory: 8-bit RGBA rows from the top. PNG files under assets/ load as textures by
// file name ("textures/Planks.png"); the renderer uploads a texture the first time it draws it,
// and again whenever its pixels change (see version()).
class Texture2D : public Asset {
    HB_TYPE(Texture2D, void)

public:
    Texture2D(int width, int height, std::vector<uint8_t> rgba);

    // Null, with an error naming the file, when it is missing or is not an image.
    static std::shared_ptr<Texture2D> LoadImage(const std::filesystem::path& file, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixels(std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// Images of the user interface are textures too.
using Sprite = Texture2D;

}  // namespace hb
