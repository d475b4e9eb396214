#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace hb::test {

// A PNG file read back as RGBA rows from the top, for tests that look at pictures the game wrote.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Empty (width 0) when the file does not read as a picture.
    static PngPicture Load(const std::filesystem::path& file);

    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

}  // namespace hb::test
