/*
 * Forwards static calls from game code to the advertising system of the current runtime. Requests
 * go through Ask to whichever back end is set, and the integer settings go to the system's stored
 * settings. The system is looked up anew on every call, so nothing is held here between runs.
 */
#include "engine/ads/Ads.h"

#include "engine/ads/LoggingAdsBackend.h"
#include "engine/core/RunSummary.h"
#include "engine/time/Runtime.h"

namespace hb {

namespace {

[[maybe_unused]] const bool summaryRegistered = RunSummary::AddSection("ads", [](Scene&) -> std::optional<nlohmann::json> {
    AdsSystem* system = AdsSystem::Find();
    // Counts exist on the logging back end alone, so with another back end set, or with no system,
    // the section gives no value.
    auto* logging = system ? dynamic_cast<LoggingAdsBackend*>(&system->backend()) : nullptr;
    if (!logging) return std::nullopt;
    return nlohmann::json(logging->counts());
});

// The one place that handles a missing system: the request is then not run at all.
template <class Request>
void Ask(Request request) {
    if (AdsSystem* system = AdsSystem::Find()) request(system->backend());
}

}  // namespace

void Ads::ShowInterstitial() { Ask([](AdsBackend& ads) { ads.ShowInterstitial(); }); }
void Ads::ShowTopBanner() { Ask([](AdsBackend& ads) { ads.ShowTopBanner(); }); }
void Ads::ShowPanelBanner() { Ask([](AdsBackend& ads) { ads.ShowPanelBanner(); }); }
void Ads::RemoveNativeBanner(const std::string& name) { Ask([&](AdsBackend& ads) { ads.RemoveNativeBanner(name); }); }
void Ads::ShowRatingPrompt() { Ask([](AdsBackend& ads) { ads.ShowRatingPrompt(); }); }
void Ads::ShowMoreGames(const std::string& storeUrl) { Ask([&](AdsBackend& ads) { ads.ShowMoreGames(storeUrl); }); }
void Ads::ShowNetworkAd(const std::string& network) { Ask([&](AdsBackend& ads) { ads.ShowNetworkAd(network); }); }
void Ads::HideTestBanner() { Ask([](AdsBackend& ads) { ads.HideTestBanner(); }); }
void Ads::LogScreenView(const std::string& screenName) { Ask([&](AdsBackend& ads) { ads.LogScreenView(screenName); }); }

// Exactly 1 turns banners off; an unset key reads 0, so banners are allowed by default.
bool Ads::BannersAllowed() { return GetInt(kRemoveAdsKey) != 1; }

int Ads::GetInt(const std::string& key, int defaultValue) {
    AdsSystem* system = AdsSystem::Find();
    // defaultValue is used only when a system exists: without one, GetInt("POP", 5) gives 0, not
    // 5.
    return system ? system->settings().GetInt(key, defaultValue) : 0;
}

void Ads::SetInt(const std::string& key, int value) {
    if (AdsSystem* system = AdsSystem::Find()) system->settings().SetInt(key, value);
}

}  // namespace hb
