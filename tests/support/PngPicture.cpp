#include "tests/support/PngPicture.h"

// stb's SIMD paths need immediates that the unoptimised sanitizer build does not give them.
#define STB_IMAGE_STATIC
#define STBI_NO_SIMD
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace hb::test {

PngPicture PngPicture::Load(const std::filesystem::path& file) {
    PngPicture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) {
        picture.width = picture.height = 0;
        return picture;
    }
    picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    stbi_image_free(data);
    return picture;
}

}  // namespace hb::test
