#pragma once

#include <string>

namespace hb {

// Pop-up messages on the HUD as the world objects use them (a door that wants its key, a door
// that was unlocked). The HUD's notification manager implements it and is found in the scene with
// the usual lookup.
class INotifications {
public:
    virtual ~INotifications() = default;

    virtual void ShowMainNotification(const std::string& text) = 0;

    static constexpr const char* kMissing = "There is no Notofication manager in the scene";
};

}  // namespace hb
