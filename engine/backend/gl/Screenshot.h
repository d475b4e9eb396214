#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hb {

// The picture on the screen, as 8-bit RGBA rows from the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // Reads the bound framebuffer.
    static Screenshot Capture(int width, int height);
    // Writes a PNG (through a temporary file, so a half-written picture never stands under the
    // name). False with `error` on failure.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace hb
