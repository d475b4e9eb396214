#pragma once

#include "engine/ads/AdsBackend.h"
#include "engine/ads/AdsSettings.h"
#include "engine/time/EngineSystem.h"

#include <memory>

namespace hb {

// The advertising layer of one runtime: its back end (the logging one unless a test or a port
// sets another) and its stored settings.
class AdsSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Ads;

    AdsSystem();

    // The running game's advertising layer; none outside a running game.
    static AdsSystem* Find();

    void SetBackend(std::unique_ptr<AdsBackend> backend) { backend_ = std::move(backend); }
    AdsBackend& backend() { return *backend_; }
    AdsSettings& settings() { return settings_; }

private:
    std::unique_ptr<AdsBackend> backend_;
    AdsSettings settings_;
};

}  // namespace hb
