/*
 * Decodes PNG files into RGBA textures and lets their pixels be replaced. LoadImage is registered
 * with the asset database for ".png" files during static initialisation, and reports failure
 * through a null result and an error text.
 */
#include "engine/render/Texture2D.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"
#include "engine/files/Files.h"

#include <fmt/format.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace hb {

HB_REGISTER(Texture2D);

namespace {
// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool pngLoaderRegistered = [] {
    AssetDatabase::RegisterFileLoader(".png", [](const std::filesystem::path& file, std::string& error) {
        return std::static_pointer_cast<Asset>(Texture2D::LoadImage(file, error));
    });
    return true;
}();
}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

// Width and height do not change, so the new data must hold width x height x 4 bytes. The new
// version number tells the renderer to upload again.
void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    pixels_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> bytes = Files::ReadAll(file);
    if (!bytes) {
        error = fmt::format("{}: file not found or unreadable", file.string());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not needed.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                             static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!decoded) {
        error = fmt::format("{}: not a PNG image ({})", file.string(), stbi_failure_reason());
        return nullptr;
    }
    // Copies the pixels, 24 bytes for a 2 x 3 image, because the decoded buffer belongs to
    // stb_image and must be freed by it.
    std::vector<uint8_t> pixels(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return std::make_shared<Texture2D>(width, height, std::move(pixels));
}

}  // namespace hb
