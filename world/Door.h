#pragma once

#include "world/TriggerAction.h"

#include <memory>
#include <string>

namespace hb {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
template <class T>
class TypeBuilder;

// A door that swings away from whoever opened it and closes the way it opened. A locked door
// wants an item: the first opening that finds it in the opener's inventory consumes it and
// unlocks the door for good; otherwise a notification names the item. The scene binds the
// operations, usually to the door's own enter and exit lists.
class Door : public TriggerAction {
    HB_TYPE(Door, TriggerAction)

public:
    static void Describe(TypeBuilder<Door>& type);

    std::string id;
    float noiseRaduis = 5.0f;
    std::string itemRequired;
    std::shared_ptr<AudioClip> openSound;
    std::shared_ptr<AudioClip> closeSound;
    Ref<AudioSource> audio;
    Ref<Animator> animator;
    bool unlocked = true;

    void OpenTheDoor();
    bool CheckForRequiredItem(GameObject* opener);
    void CloseTheDoor();
    void UnlockDoor();
    void MakeInteractable(bool state);
    void MakeNoise();

    bool IsOpen() const { return openState; }
    bool OpenedLeft() const { return openLeft; }

    void Awake() override;
    void Validate(WiringCheck& check) const override;

private:
    void LogState() const;
    void PlaySound(const std::shared_ptr<AudioClip>& clip);
    void CrossFade(const char* state);
    static void Notify(const std::string& text);

    bool openLeft = false;
    bool openState = false;
};

}  // namespace hb
