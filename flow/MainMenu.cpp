/*
 * Marks the save as started when the menu starts, and passes the menu's button presses on to the
 * advertising layer and the browser.
 */
#include "flow/MainMenu.h"

#include "engine/ads/AddIds.h"
#include "engine/ads/Ads.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/time/Application.h"
#include "flow/DataHandler.h"

namespace hb {

HB_REGISTER(MainMenu);

void MainMenu::Describe(TypeBuilder<MainMenu>& type) {
    type.Field("loading", &MainMenu::loading)
        .Field("OnFirstTimePlay", &MainMenu::OnFirstTimePlay)
        .Operation("MoreGames", &MainMenu::MoreGames)
        .Operation("RateUs", &MainMenu::RateUs)
        .Operation("ShowAds", &MainMenu::ShowAds)
        .Operation("Privacy", &MainMenu::Privacy);
}

void MainMenu::Start() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("MainMenu: there is no data handler, so the game cannot be marked as started");
        return;
    }
    // The flag is tested and the event raised before the flag is set, so listeners still find it
    // false; set first, the event would not be raised at all.
    if (!handler->data->gameInit) OnFirstTimePlay.Invoke();
    handler->data->gameInit = true;
    // The data is read back only after a successful save; a failed save skips the reload.
    if (handler->Save()) handler->Load();
}

void MainMenu::MoreGames() {
    std::shared_ptr<AddIds> ids = AddIds::Current();
    // Without ids the request still goes out, with an empty address, whereas Privacy then does
    // nothing.
    Ads::ShowMoreGames(ids ? ids->moreGamesUrl : std::string());
}

void MainMenu::RateUs() { Ads::ShowRatingPrompt(); }

void MainMenu::ShowAds() { Ads::ShowInterstitial(); }

void MainMenu::Privacy() {
    if (std::shared_ptr<AddIds> ids = AddIds::Current()) Application::OpenURL(ids->privacyPolicyUrl);
}

}  // namespace hb
