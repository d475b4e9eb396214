#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// One advertising network's ad units.
struct AdUnitIds {
    HB_RECORD(AdUnitIds)
    static void Describe(TypeBuilder<AdUnitIds>& type);

    std::string network;
    std::string banner;
    std::string interstitial;
    std::string native;
    std::string rewarded;
};

// How the game is listed in one store.
struct StoreEdition {
    HB_RECORD(StoreEdition)
    static void Describe(TypeBuilder<StoreEdition>& type);

    std::string store;
    std::string displayName;
    std::string packageId;
    std::string version;
    int buildNumber = 1;
};

// The advertising and analytics layers' configuration, one data file ("ads/AddIds.json"):
// identifiers, keys and addresses. The shipped values are placeholders that reach nothing.
class AddIds : public Asset {
    HB_TYPE(AddIds, void)

public:
    static constexpr const char* kFile = "ads/AddIds.json";

    static void Describe(TypeBuilder<AddIds>& type);

    // The running game's configuration, loaded once by the asset database; null, after an error
    // line naming the file, when it does not read.
    static std::shared_ptr<AddIds> Current();

    std::vector<AdUnitIds> adUnits;
    std::string analyticsPropertyId;
    std::string appKey;
    std::string moreGamesUrl;
    std::string privacyPolicyUrl;
    std::vector<StoreEdition> editions;
    std::string videoNetworkAppId;
    std::string videoNetworkZoneId;
};

}  // namespace hb
