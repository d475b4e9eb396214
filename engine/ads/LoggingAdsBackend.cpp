/*
 * Answers advertising requests by writing a log line and raising a counter for that kind of
 * request. The counters live in one map that counts() exposes, and its keys are the strings passed
 * to Count, so changing one changes what readers of the map see.
 */
#include "engine/ads/LoggingAdsBackend.h"

#include "engine/log/Log.h"
#include "engine/time/Application.h"

namespace hb {

// A kind seen for the first time starts at 0 and becomes 1; kinds never requested have no entry.
void LoggingAdsBackend::Count(const std::string& kind) { ++counts_[kind]; }

void LoggingAdsBackend::ShowInterstitial() {
    Log::Info("Ads: show interstitial");
    Count("interstitial");
}

void LoggingAdsBackend::ShowTopBanner() {
    Log::Info("Ads: show top banner");
    Count("topBanner");
}

void LoggingAdsBackend::ShowPanelBanner() {
    Log::Info("Ads: show panel banner");
    Count("panelBanner");
}

void LoggingAdsBackend::RemoveNativeBanner(const std::string& name) {
    Log::Info("Ads: remove native banner \"{}\"", name);
    Count("removeNativeBanner");
}

void LoggingAdsBackend::ShowRatingPrompt() {
    Log::Info("Ads: show rating prompt");
    Count("rating");
}

void LoggingAdsBackend::ShowMoreGames(const std::string& storeUrl) {
    Log::Info("Ads: show more games");
    Count("moreGames");
    // The one request here that acts beyond logging and counting.
    Application::OpenURL(storeUrl);
}

void LoggingAdsBackend::ShowNetworkAd(const std::string& network) {
    Log::Info("Ads: show {} ad", network);
    // The network's name appears only in the log; all networks share this count.
    Count("networkAd");
}

void LoggingAdsBackend::HideTestBanner() {
    Log::Info("Ads: hide test banner");
    Count("hideTestBanner");
}

void LoggingAdsBackend::LogScreenView(const std::string& screenName) {
    Log::Info("Analytics: screen view \"{}\"", screenName);
    Count("screenView");
}

}  // namespace hb
