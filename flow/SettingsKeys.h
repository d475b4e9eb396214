#pragma once

#include "engine/scene/Component.h"
#include "engine/input/KeyBindings.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The keys screen: one key button per action of KeyBindings::Actions, in that order, whose labels
// (`keyLabels`) show the action's keys. A press on a button (Listen with the action's index)
// waits for the next key, which becomes the action's one key and works at once; Escape gives up
// waiting. A key that drives more than one action is marked on every button that shows it. The
// player's settings are written when the screen closes.
//
// With `gamepad` it is the gamepad's screen: its actions, its buttons, and Start gives up waiting.
class SettingsKeys : public Component {
    HB_TYPE(SettingsKeys, Component)

public:
    static void Describe(TypeBuilder<SettingsKeys>& type);

    std::vector<Ref<Text>> keyLabels;
    bool gamepad = false;

    void Listen(int action);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    KeyBindings::Device device() const;
    void Bind(const std::string& key);
    void ShowKeys();

    int listening_ = -1;
    int64_t listenFrame_ = -1;
    bool changed_ = false;
};

}  // namespace hb
