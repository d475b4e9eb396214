/*
 * Starts the layer with a logging back end, so backend() has an object before SetBackend is
 * called.
 */
#include "engine/ads/AdsSystem.h"

#include "engine/ads/LoggingAdsBackend.h"
#include "engine/time/Runtime.h"

namespace hb {

AdsSystem::AdsSystem() : backend_(std::make_unique<LoggingAdsBackend>()) {}

AdsSystem* AdsSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetSystem<AdsSystem>() : nullptr;
}

}  // namespace hb
