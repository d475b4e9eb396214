#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The screen after the last level: the player's totals (alarms raised, time played, levels
// cleared in the save) and a way back to the main menu, bound to its button.
class EndingScreen : public Component {
    HB_TYPE(EndingScreen, Component)

public:
    static void Describe(TypeBuilder<EndingScreen>& type);

    Ref<Text> alarmsText;
    Ref<Text> timeText;
    Ref<Text> levelsText;

    void ExitToMenu();

    void Start() override;
    void Validate(WiringCheck& check) const override;

    // "1:05:09" or "12:34" for a number of seconds.
    static std::string Clock(double seconds);
};

}  // namespace hb
