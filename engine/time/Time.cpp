/*
 * Reads and sets the clock of the current runtime, or the idle clock when no game is running. The
 * clock's inFixedStep flag decides whether callers see physics time or frame time, so the same
 * game code works in both kinds of update.
 */
#include "engine/time/Time.h"

#include "engine/time/Runtime.h"

#include <algorithm>

namespace hb {

float Time::deltaTime() {
    const Clock& clock = Runtime::CurrentClock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::CurrentClock().unscaledDeltaTime; }
double Time::time() {
    const Clock& clock = Runtime::CurrentClock();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
double Time::unscaledTime() { return Runtime::CurrentClock().unscaledTime; }
float Time::fixedDeltaTime() { return Runtime::CurrentClock().fixedDeltaTime; }
// The floor keeps the step positive, since the runtime counts how many whole steps fit in the
// accumulated time.
void Time::SetFixedDeltaTime(float seconds) { Runtime::CurrentClock().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return Runtime::CurrentClock().timeScale; }
// A negative scale becomes 0, which stops scaled time.
void Time::SetTimeScale(float scale) { Runtime::CurrentClock().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return Runtime::CurrentClock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Runtime::CurrentClock().maximumDeltaTime = std::max(seconds, 0.0001f); }
int64_t Time::frameCount() { return Runtime::CurrentClock().frameCount; }

}  // namespace hb
