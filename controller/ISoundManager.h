#pragma once

namespace hb {

// The level's shared sound effects as the player, the guards and the world objects play them.
// The game's sound manager implements it and is found in the scene with the usual lookup; with
// none in the scene the sounds stay silent.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    virtual void PlayPickSound() = 0;
    virtual void PlayTakeDownSound() = 0;
    // A guard has just seen the player and starts the chase; the sound restarts each time.
    virtual void PlaySightSound() = 0;
};

}  // namespace hb
