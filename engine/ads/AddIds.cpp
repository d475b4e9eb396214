/*
 * Maps three configuration records to named data fields and hands the running game its one shared
 * copy. Each Describe ties a field name to the member it fills, and the top record takes in the
 * other two through its adUnits and editions fields. Current asks the runtime's asset database for
 * the file, so the data is reachable while a runtime exists.
 */
#include "engine/ads/AddIds.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

namespace hb {

HB_REGISTER(AdUnitIds);
HB_REGISTER(StoreEdition);
HB_REGISTER(AddIds);

void AdUnitIds::Describe(TypeBuilder<AdUnitIds>& type) {
    type.Field("network", &AdUnitIds::network)
        .Field("banner", &AdUnitIds::banner)
        .Field("interstitial", &AdUnitIds::interstitial)
        .Field("native", &AdUnitIds::native)
        .Field("rewarded", &AdUnitIds::rewarded);
}

void StoreEdition::Describe(TypeBuilder<StoreEdition>& type) {
    type.Field("store", &StoreEdition::store)
        .Field("displayName", &StoreEdition::displayName)
        .Field("packageId", &StoreEdition::packageId)
        .Field("version", &StoreEdition::version)
        .Field("buildNumber", &StoreEdition::buildNumber, [](int number) {
            // The check returns a complaint for 0 or a negative number and an empty string from 1
            // up.
            return number >= 1 ? std::string() : std::string("a build number is 1 or more");
        });
}

void AddIds::Describe(TypeBuilder<AddIds>& type) {
    type.Field("adUnits", &AddIds::adUnits)
        .Field("analyticsPropertyId", &AddIds::analyticsPropertyId)
        .Field("appKey", &AddIds::appKey)
        .Field("moreGamesUrl", &AddIds::moreGamesUrl)
        .Field("privacyPolicyUrl", &AddIds::privacyPolicyUrl)
        .Field("editions", &AddIds::editions)
        .Field("videoNetworkAppId", &AddIds::videoNetworkAppId)
        .Field("videoNetworkZoneId", &AddIds::videoNetworkZoneId);
}

std::shared_ptr<AddIds> AddIds::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    // Without a runtime there is no asset database to ask, so the result is null with no error
    // line; callers must be ready for null in both cases.
    if (!runtime) return nullptr;
    std::string error;
    std::shared_ptr<AddIds> ids = runtime->assets().Load<AddIds>(kFile, error);
    if (!ids) Log::Error(error);
    return ids;
}

}  // namespace hb
