#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Ends a fall out of the world. Once the level's player drops below `fallHeight` it is out:
// its body stops where it is (no run falls for ever), `OnFall` runs (the scene takes the
// player's input away there) and, while the level is still being played, the level fails with
// `msg` as its failure text.
class FallCatcher : public Component {
    HB_TYPE(FallCatcher, Component)

public:
    static void Describe(TypeBuilder<FallCatcher>& type);

    float fallHeight = -20.0f;
    std::string msg = "You fell.";
    EventList OnFall;

    bool caught() const { return caught_; }

    void FixedUpdate() override;

private:
    void Catch(GameObject& player);

    bool caught_ = false;
};

}  // namespace hb
