/*
 * Tries the numbered names in order and returns the first that does not exist, without creating
 * it; a name whose lookup fails is skipped.
 */
#include "flow/DamagedFile.h"

#include <string>
#include <system_error>

namespace hb {

std::optional<std::filesystem::path> DamagedFile::FreeName(const std::filesystem::path& file) {
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        std::filesystem::path name = file.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error) return name;
    }
    return std::nullopt;
}

}  // namespace hb
