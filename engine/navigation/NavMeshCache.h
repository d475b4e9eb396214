#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Built nav meshes kept on disk. A file holds a header (the format, the key of what it was
// built from, the size and checksum of the data) and Detour's tile data. A file whose key
// differs was built from other geometry or settings; one whose size or checksum does not
// match is damaged. Either way it is not used, and the caller builds afresh and saves again.
class NavMeshCache {
public:
    // The data when the file exists and passes every check; otherwise none, with `problem`
    // saying why (left empty when there is simply no file).
    static std::optional<std::vector<unsigned char>> Load(const std::filesystem::path& file, uint64_t key,
                                                          std::string& problem);
    // The same checks on a file's bytes.
    static std::optional<std::vector<unsigned char>> Parse(std::string_view bytes, uint64_t key, std::string& problem);
    // The file's bytes for `data`: the header, then the data.
    static std::string Pack(uint64_t key, const std::vector<unsigned char>& data);
    // Written atomically, so that a reader never sees half a file.
    static bool Save(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& data);

    static uint64_t Checksum(const unsigned char* data, size_t size);
};

}  // namespace hb
