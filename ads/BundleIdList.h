#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// The lists the advertising layer's more-games feature keeps: the games' addresses and those to
// show only on display. No game code reads them. The game runs on one thread, so the lists need
// none of the locks a threaded advertising layer keeps beside them.
class BundleIdList : public Component {
    HB_TYPE(BundleIdList, Component)

public:
    static void Describe(TypeBuilder<BundleIdList>& type);

    // The last one created.
    static BundleIdList* Instance() { return SceneStartInstance<BundleIdList>::Get(); }

    std::vector<std::string> urls;
    std::vector<std::string> onlyOnDisplay;

    void Awake() override;
};

}  // namespace hb
