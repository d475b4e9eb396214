#pragma once

namespace hb {

// A guard as the player's weapons see it: something the take-down probe finds on a collider's
// object or its nearest ancestor, and that plays its side of a take-down when the player starts
// one. The guards implement it; the weapons sit below them and never name them.
class ITakeDownTarget {
public:
    virtual ~ITakeDownTarget() = default;

    // Starts the victim's side of the take-down with the given animation variant.
    virtual void TakeDown(int takeDown) = 0;
};

}  // namespace hb
