/*
 * Requests the banner only where allowed, but stores "POP" on each disable regardless.
 */
#include "flow/MainMenuIH.h"

#include "engine/ads/Ads.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(MainMenuIH);

void MainMenuIH::OnDisable() {
    if (Ads::BannersAllowed()) Ads::ShowTopBanner();
    Ads::SetInt("POP", 1);
}

}  // namespace hb
