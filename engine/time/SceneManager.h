/*
 * Gives game code static access to scene loading and to the active scene without holding a
 * Runtime.
 */
#pragma once

#include "engine/time/AsyncOperation.h"

#include <memory>
#include <string>

namespace hb {

// Scene loading for game code.
class SceneManager {
public:
    // A copy of the live scene's name and index, so it stays valid after a load replaces the
    // scene.
    struct ActiveScene {
        std::string name;
        int buildIndex;
    };

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static ActiveScene GetActiveScene();
};

}  // namespace hb
