#pragma once
// The advertising and analytics layer the game asks at fixed moments: interstitials, banners, the
// rating prompt, the more-games page, screen views; and its persistent integer settings. The game
// never waits for or uses an answer. The shipped back end logs each request and counts it.
#include "engine/ads/AddIds.h"
#include "engine/ads/Ads.h"
#include "engine/ads/AdsBackend.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/LoggingAdsBackend.h"
