#pragma once

#include "engine/ads/AdsBackend.h"

#include <map>
#include <string>

namespace hb {

// The shipped back end: there is no advertising network behind it. Each request is an
// information line ("Ads: show interstitial") and a count by kind, which the headless closing
// line reports. The more-games page opens the store address as a web page.
class LoggingAdsBackend : public AdsBackend {
public:
    void ShowInterstitial() override;
    void ShowTopBanner() override;
    void ShowPanelBanner() override;
    void RemoveNativeBanner(const std::string& name) override;
    void ShowRatingPrompt() override;
    void ShowMoreGames(const std::string& storeUrl) override;
    void ShowNetworkAd(const std::string& network) override;
    void HideTestBanner() override;
    void LogScreenView(const std::string& screenName) override;

    // Requests by kind: "interstitial", "topBanner", "panelBanner", "removeNativeBanner",
    // "rating", "moreGames", "networkAd", "hideTestBanner", "screenView".
    const std::map<std::string, int>& counts() const { return counts_; }

private:
    void Count(const std::string& kind);

    std::map<std::string, int> counts_;
};

}  // namespace hb
