/*
 * Wraps tile data in a fixed header and unwraps it again, refusing bytes that fail a check. Pack
 * and Parse work on memory alone and mirror each other, while Save and Load add the file access.
 * The header is copied as raw memory, so a change to its fields changes the file format.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/files/Files.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace hb {

namespace {
constexpr std::array<char, 8> kMagic{'H', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
// Parse accepts this exact number only, so raise it whenever the layout of the header or the data
// changes.
constexpr uint32_t kFormatVersion = 1;
// A level's mesh is well under this; anything larger is not one of ours.
constexpr uint64_t kMaxDataSize = 64ull << 20;

// The fields fill 40 bytes; `reserved` takes up what would otherwise be padding before the 64-bit
// fields.
struct Header {
    std::array<char, 8> magic;
    uint32_t version;
    uint32_t reserved;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};
}  // namespace

uint64_t NavMeshCache::Checksum(const unsigned char* data, size_t size) {
    return NavMeshGeometry::HashBytes(NavMeshGeometry::kHashSeed, data, size);
}

std::optional<std::vector<unsigned char>> NavMeshCache::Load(const std::filesystem::path& file, uint64_t key,
                                                             std::string& problem) {
    problem.clear();
    std::error_code error;
    // This overload reports through `error` instead of throwing, and a failed lookup counts as no
    // file.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::optional<std::string> bytes = Files::ReadAll(file);
    if (!bytes) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    return Parse(*bytes, key, problem);
}

std::optional<std::vector<unsigned char>> NavMeshCache::Parse(std::string_view bytes, uint64_t key,
                                                              std::string& problem) {
    problem.clear();
    Header header;
    if (bytes.size() < sizeof(Header)) {
        problem = "it is too short";
        return std::nullopt;
    }
    // Copied out because the bytes need not be aligned for a Header.
    std::memcpy(&header, bytes.data(), sizeof(Header));
    if (header.magic != kMagic || header.version != kFormatVersion) {
        problem = "it is not a nav mesh cache of this version";
        return std::nullopt;
    }
    if (header.key != key) {
        problem = "the scene's geometry or settings changed";
        return std::nullopt;
    }
    // The subtraction cannot wrap, as shorter input has already been turned away. A file of 140
    // bytes must declare 100. This has to precede the checksum, which reads header.size bytes.
    if (header.size > kMaxDataSize || header.size != bytes.size() - sizeof(Header)) {
        problem = fmt::format("it holds {} bytes of data where its header says {}", bytes.size() - sizeof(Header),
                              header.size);
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof(Header);
    if (Checksum(data, header.size) != header.checksum) {
        problem = "its checksum does not match";
        return std::nullopt;
    }
    return std::vector<unsigned char>(data, data + header.size);
}

std::string NavMeshCache::Pack(uint64_t key, const std::vector<unsigned char>& data) {
    Header header{kMagic, kFormatVersion, 0, key, data.size(), Checksum(data.data(), data.size())};
    std::string bytes(sizeof(Header) + data.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof(Header));
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!data.empty()) std::memcpy(bytes.data() + sizeof(Header), data.data(), data.size());
    return bytes;
}

bool NavMeshCache::Save(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& data) {
    return Files::WriteAtomic(file, Pack(key, data));
}

}  // namespace hb
