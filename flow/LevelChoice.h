#pragma once

#include <string>

namespace hb {

class AsyncOperation;
class DataHandler;
struct LevelData;

// Checks a level index against the save data and the build list before anything loads it, so
// that a bad index, a short or damaged level table or a scene missing from the build list gives
// one clear error line and leaves the caller where it was.
class LevelChoice {
public:
    // The level, or null after an error line that starts with `who`.
    static const LevelData* Find(int levelIndex, const std::string& who);

    // The log line of a level's load, once a frame while it runs: the scene and how far it got.
    static void LogLoadProgress(const std::string& scene, const AsyncOperation& loading);
};

}  // namespace hb
