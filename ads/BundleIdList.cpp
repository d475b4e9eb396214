/*
 * Registers the component with its two list fields for scene data, and makes the copy that wakes
 * last the shared instance.
 */
#include "ads/BundleIdList.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(BundleIdList);

void BundleIdList::Describe(TypeBuilder<BundleIdList>& type) {
    type.Field("urls", &BundleIdList::urls).Field("onlyOnDisplay", &BundleIdList::onlyOnDisplay);
}

void BundleIdList::Awake() { SceneStartInstance<BundleIdList>::Set(*this); }

}  // namespace hb
