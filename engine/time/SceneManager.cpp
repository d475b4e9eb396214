/*
 * Forwards game code's scene calls to the thread's current Runtime. LoadScene only queues a load,
 * so the code after the call still runs in the old scene until the frame ends.
 */
#include "engine/time/SceneManager.h"

#include "engine/time/Runtime.h"

namespace hb {

void SceneManager::LoadScene(int buildIndex) { Runtime::Current().RequestLoad(buildIndex); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Runtime::Current().LoadAsync(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadAsync(name);
}
SceneManager::ActiveScene SceneManager::GetActiveScene() {
    Scene& scene = Runtime::Current().scene();
    return {scene.name(), scene.buildIndex()};
}

}  // namespace hb
