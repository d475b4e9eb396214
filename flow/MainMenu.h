#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class GameObject;
template <class T>
class TypeBuilder;

// The main menu. Each time it starts it marks the game as started and saves; the very first
// time ever it raises `OnFirstTimePlay` first. Its buttons ask the advertising layer for the
// more-games page, the rating prompt and an interstitial, and open the privacy policy.
class MainMenu : public Component {
    HB_TYPE(MainMenu, Component)

public:
    static void Describe(TypeBuilder<MainMenu>& type);

    Ref<GameObject> loading;
    EventList OnFirstTimePlay;

    void MoreGames();
    void RateUs();
    void ShowAds();
    void Privacy();

    void Start() override;
};

}  // namespace hb
