#pragma once

#include <string>

namespace hb {

// What the game can ask of an advertising network and its analytics. Requests are one-way: a
// network shows what it has ready, or nothing.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;

    virtual void ShowInterstitial() = 0;
    virtual void ShowTopBanner() = 0;
    // The banner inside a native-advertisement panel.
    virtual void ShowPanelBanner() = 0;
    virtual void RemoveNativeBanner(const std::string& name) = 0;
    virtual void ShowRatingPrompt() = 0;
    virtual void ShowMoreGames(const std::string& storeUrl) = 0;
    // One network's or format's own advertisement (the developer test panel).
    virtual void ShowNetworkAd(const std::string& network) = 0;
    virtual void HideTestBanner() = 0;
    virtual void LogScreenView(const std::string& screenName) = 0;
};

}  // namespace hb
