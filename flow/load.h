#pragma once

#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// Hides its own object 3 s of scaled time after its scene starts: a panel that shows itself
// while a level settles in.
class load : public Component {
    HB_TYPE(load, Component)

public:
    static void Describe(TypeBuilder<load>& type);

    void NOW();

    void Start() override;
};

}  // namespace hb
