/*
 * Copies the framebuffer into memory and writes it out as a PNG. Capture needs a current GL
 * context; SavePng works from the stored pixels alone and makes no GL calls.
 */
#include "engine/backend/gl/Screenshot.h"

#include "engine/backend/gl/GlApi.h"
#include "engine/files/Files.h"

#include <fmt/format.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

namespace hb {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, whatever alignment was set before, to match the buffer's
    // size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.pixels.resize(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL's first row is the bottom one. At height 4, row 0 of the picture comes from row 3 of the
    // buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(shot.pixels.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    // Blending leaves arbitrary alpha in the framebuffer, which would show as see-through patches
    // in the PNG.
    for (size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
    return shot;
}

bool Screenshot::SavePng(const std::filesystem::path& file, std::string& error) const {
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), width * 4, width, height, 4, &length);
    if (!png) {
        error = fmt::format("{}: cannot encode the picture", file.string());
        return false;
    }
    // Copied so that the encoder's buffer can be freed before the write, whose failure returns
    // early.
    std::string bytes(reinterpret_cast<const char*>(png), static_cast<size_t>(length));
    STBIW_FREE(png);
    if (!Files::WriteAtomic(file, bytes)) {
        error = fmt::format("{}: cannot write the file", file.string());
        return false;
    }
    return true;
}

}  // namespace hb
