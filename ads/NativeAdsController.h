#pragma once

#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// A native-advertisement panel. Once the main menu's panel has gone ("POP" is 1) and the
// advertising layer's settings allow it, showing the panel asks for its banner, and hiding it
// asks for an interstitial and removes the "defaultNativeBanner".
class NativeAdsController : public Component {
    HB_TYPE(NativeAdsController, Component)

public:
    static void Describe(TypeBuilder<NativeAdsController>& type);

    void NextScene();

    void OnEnable() override;
    void OnDisable() override;

private:
    static bool AdsWanted();
};

}  // namespace hb
