/*
 * Start launches a sequence that suspends on a timed wait, then loads scene index 1.
 */
#include "flow/Splash.h"

#include "engine/data/TypeBuilder.h"
#include "engine/time/SceneManager.h"

namespace hb {

HB_REGISTER(Splash);

void Splash::Start() { StartSequence(ShowThenLoadMenu()); }

Sequence Splash::ShowThenLoadMenu() {
    co_await wait(6.0f);
    SceneManager::LoadScene(1);
}

}  // namespace hb
