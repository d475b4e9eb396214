/*
 * Ties advertisement requests to the panel being switched on and off, both behind the gate in
 * AdsWanted, and offers NextScene as a named operation.
 */
#include "ads/NativeAdsController.h"

#include "engine/ads/Ads.h"
#include "engine/data/TypeBuilder.h"
#include "engine/time/SceneManager.h"

namespace hb {

HB_REGISTER(NativeAdsController);

void NativeAdsController::Describe(TypeBuilder<NativeAdsController>& type) {
    type.Operation("NextScene", &NativeAdsController::NextScene);
}

// Nothing is remembered between calls, so a panel shown while "POP" was 0 still asks for its
// interstitial if "POP" is 1 when it hides.
bool NativeAdsController::AdsWanted() { return Ads::GetInt("POP") == 1 && Ads::BannersAllowed(); }

void NativeAdsController::OnEnable() {
    if (AdsWanted()) Ads::ShowPanelBanner();
}

void NativeAdsController::OnDisable() {
    if (!AdsWanted()) return;
    Ads::ShowInterstitial();
    Ads::RemoveNativeBanner("defaultNativeBanner");
}

void NativeAdsController::NextScene() { SceneManager::LoadScene(std::string("Test")); }

}  // namespace hb
