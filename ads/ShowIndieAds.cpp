/*
 * Builds a column of buttons from one fixed table and answers their clicks from the same table.
 * Awake makes sure there is a canvas, then MakeButton builds one button for each entry, and the
 * click hands that entry's index to Press. The index is thus the place on screen, the name of the
 * object and the key to the action.
 */
#include "ads/ShowIndieAds.h"

#include "engine/ads/Ads.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(ShowIndieAds);

namespace {
constexpr float kButtonX = 700.0f;
constexpr float kButtonWidth = 500.0f;
constexpr float kButtonHeight = 70.0f;
constexpr float kFirstButtonY = 75.0f;
constexpr float kButtonSpacing = 75.0f;
}  // namespace

const std::array<ShowIndieAds::PanelButton, 10>& ShowIndieAds::Buttons() {
    static const std::array<PanelButton, 10> buttons{{
        {"NetworkA banner", "NetworkA banner"},
        {"NetworkA interstitial", "NetworkA interstitial"},
        {"NetworkA native", "NetworkA native"},
        {"NetworkA rewarded", "NetworkA rewarded"},
        {"NetworkB banner", "NetworkB banner"},
        {"NetworkB interstitial", "NetworkB interstitial"},
        {"NetworkB native", "NetworkB native"},
        {"NetworkB rewarded", "NetworkB rewarded"},
        {"Video network", "video network"},
        {"Native ad scene", nullptr},
    }};
    return buttons;
}

void ShowIndieAds::Press(size_t index) {
    // An index past the table is ignored, as Press can also be called without a click.
    if (index >= Buttons().size()) return;
    if (const char* network = Buttons()[index].network) {
        Ads::ShowNetworkAd(network);
        return;
    }
    const std::string scene = "NativeAdScene";
    SceneManager::LoadScene(scene);
    Ads::LogScreenView(scene);
    Ads::HideTestBanner();
}

void ShowIndieAds::Awake() {
    // A canvas that is already there keeps its own sorting order; only one added here gets 100.
    if (!GetComponent<Canvas>()) gameObject().AddComponent<Canvas>()->sortingOrder = 100;
    for (size_t i = 0; i < Buttons().size(); ++i) MakeButton(i);
}

void ShowIndieAds::MakeButton(size_t index) {
    GameObject& object = scene().CreateObject(fmt::format("Button{}", index), &transform());
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = Vec2(0.0f, 1.0f);
    rect->pivot = Vec2(0.0f, 1.0f);
    // Measured down from the top-left corner, so y is negative: index 3 gives 75 + 3 * 75 = 300,
    // hence -300. The spacing of 75 leaves 5 between buttons 70 high.
    rect->anchoredPosition = Vec2(kButtonX, -(kFirstButtonY + kButtonSpacing * static_cast<float>(index)));
    rect->sizeDelta = Vec2(kButtonWidth, kButtonHeight);
    object.AddComponent<Image>()->color = Vec4(0.15f, 0.15f, 0.18f, 0.9f);
    // The index is captured by value because the click comes long after Awake's loop has ended.
    object.AddComponent<Button>()->onClick.AddListener([this, index] { Press(index); });

    GameObject& label = scene().CreateObject("Label", &object.transform());
    auto* labelRect = label.AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the label over the whole button.
    labelRect->anchorMin = Vec2(0.0f);
    labelRect->anchorMax = Vec2(1.0f);
    labelRect->sizeDelta = Vec2(0.0f);
    auto* text = label.AddComponent<Text>();
    text->text = Buttons()[index].label;
    text->fontSize = 28;
    text->alignment = TextAnchor::MiddleCenter;
    // The label covers the button, so it must not take the pointer itself.
    text->raycastTarget = false;
}

}  // namespace hb
