#pragma once

#include "engine/ads/AdsSystem.h"

#include <string>

namespace hb {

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
