// The advertising layer's side of the game: the native-advertisement panel's requests and the
// "POP" setting they wait for, the stored settings file, and the developer test panel.
#include "ads/NativeAdsController.h"
#include "ads/ShowIndieAds.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/flow/FlowScenario.h"

#include <fstream>

namespace hb::test {
namespace {

using AdvertisingHooksTest = FlowScenario;

TEST_F(AdvertisingHooksTest, TheNativePanelAsksOnlyOnceThePopSettingIsOneAndAdsAreAllowed) {
    struct Case {
        int pop;
        int removeAds;
        // One number serves all three kinds of request checked below: the one made as the
        // component is added and the two made as the panel is hidden. Only POP 1 with RemoveAds 0
        // expects any.
        int requests;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("POP " + std::to_string(c.pop) + ", RemoveAds " + std::to_string(c.removeAds));
        Start(LevelFixture());
        // Both settings are written in every case because they last in the data folder from one
        // Start to the next, and before the component is added because its first request is
        // counted straight after.
        Ads::SetInt("POP", c.pop);
        Ads::SetInt(Ads::kRemoveAdsKey, c.removeAds);
        GameObject& panel = scene().CreateObject("NativePanel");
        panel.AddComponent<NativeAdsController>();
        EXPECT_EQ(AdRequests("panelBanner"), c.requests);
        panel.SetActive(false);
        EXPECT_EQ(AdRequests("interstitial"), c.requests);
        EXPECT_EQ(AdRequests("removeNativeBanner"), c.requests);
    }
    EXPECT_TRUE(log_.ContainsInfo("Ads: remove native banner \"defaultNativeBanner\""));
}

TEST_F(AdvertisingHooksTest, TheSettingsLastAcrossRunsAndADamagedFileIsLeftAlone) {
    Start(LevelFixture());
    Ads::SetInt("POP", 1);
    // Start drops the old runtime and builds another on the same folder, so the 1 read next has
    // come through the settings file.
    Start(LevelFixture());
    EXPECT_EQ(Ads::GetInt("POP"), 1);

    // The text stops after the colon, so it is not a whole JSON object: POP reads as 0, and the
    // SetInt that follows must leave these bytes in place.
    std::ofstream(folder_ / "AdsSettings.json") << "{\"POP\": ";
    Start(LevelFixture());
    EXPECT_EQ(Ads::GetInt("POP"), 0);
    Ads::SetInt("POP", 1);
    std::ifstream file(folder_ / "AdsSettings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"POP\": ");
    EXPECT_TRUE(log_.ContainsError((folder_ / "AdsSettings.json").string() +
                                   ": not an object of integer settings; it is left as it is"));
}

TEST_F(AdvertisingHooksTest, TheDeveloperPanelHasTenButtonsAndTheLastOpensTheNativeAdScene) {
    Start(LevelFixture());
    GameObject& panel = scene().CreateObject("IndieAds");
    panel.AddComponent<ShowIndieAds>();
    // Buttons 0 to 8 ask for one network ad each, which makes the 9 counted below.
    for (int i = 0; i < 9; ++i) scene().Find("IndieAds/Button" + std::to_string(i))->GetComponent<Button>()->Press();
    EXPECT_EQ(AdRequests("networkAd"), 9);
    scene().Find("IndieAds/Button9")->GetComponent<Button>()->Press();
    EXPECT_EQ(AdRequests("screenView"), 1);
    EXPECT_EQ(AdRequests("hideTestBanner"), 1);
    EXPECT_TRUE(log_.ContainsInfo("Analytics: screen view \"NativeAdScene\""));
    EXPECT_TRUE(log_.ContainsError("Scene \"NativeAdScene\" is not in the build list"));
}

}  // namespace
}  // namespace hb::test
