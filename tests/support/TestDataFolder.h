#pragma once

#include "engine/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace hb::test {

// Makes an empty temporary folder named after the running test (and the process, since test
// programs run in parallel).
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    // A parameterised test's name ends in "/N": one folder, not a folder in a folder.
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The same, set as the game's persistent data folder.
inline std::filesystem::path UseFreshDataFolder(const std::string& prefix) {
    std::filesystem::path folder = FreshTestFolder(prefix);
    Files::SetPersistentDataPath(folder);
    return folder;
}

// Lets go of a folder made by UseFreshDataFolder and removes it with all it holds. The runtime
// that used it must be gone first, since it may still write its save on the way out.
inline void ReleaseDataFolder(const std::filesystem::path& folder) {
    Files::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}

}  // namespace hb::test
