#pragma once

#include "combat/DeathBy.h"

namespace hb {

// Something that can die: the character controller that a Health hands its death to, found on
// the Health's object or its nearest ancestor with the usual component lookup.
class Ikillable {
public:
    virtual ~Ikillable() = default;

    virtual void Die() = 0;
    virtual void Die(DeathBy deathType) = 0;
};

}  // namespace hb
