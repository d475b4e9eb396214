#pragma once

#include <filesystem>
#include <optional>

namespace hb {

// Where a data file that no longer reads is kept, so that nothing the player had is lost without
// a trace: beside it, as "<name>.damaged", or ".damaged.2" and on when that name is taken.
class DamagedFile {
public:
    static constexpr int kMaxCopies = 100;

    // The first of those names that is free; none when all are taken or the folder cannot be
    // looked at.
    static std::optional<std::filesystem::path> FreeName(const std::filesystem::path& file);
};

}  // namespace hb
