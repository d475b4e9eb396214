#pragma once

namespace hb {

// The level's shared sound effects as the world objects use them. The game's sound manager
// implements it and is found in the scene with the usual lookup.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    virtual void PlayPickSound() = 0;
};

}  // namespace hb
