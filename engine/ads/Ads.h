#pragma once

#include "engine/ads/AdsBackend.h"
#include "engine/ads/AdsSettings.h"
#include "engine/time/EngineSystem.h"

#include <memory>
#include <string>

namespace hb {

// The advertising layer of one runtime: its back end (the logging one unless a test or a port
// sets another) and its stored settings.
class AdsSystem : public EngineSystem {
public:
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

// What game code calls. Outside a running game every request is dropped and settings read 0.
class Ads {
public:
    // Stored setting that turns banners off when 1 (bought by the player on a phone).
    static constexpr const char* kRemoveAdsKey = "RemoveAds";

    static void ShowInterstitial();
    static void ShowTopBanner();
    static void ShowPanelBanner();
    static void RemoveNativeBanner(const std::string& name);
    static void ShowRatingPrompt();
    static void ShowMoreGames(const std::string& storeUrl);
    static void ShowNetworkAd(const std::string& network);
    static void HideTestBanner();
    static void LogScreenView(const std::string& screenName);

    // Whether the layer's stored settings allow banners.
    static bool BannersAllowed();
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
};

}  // namespace hb
