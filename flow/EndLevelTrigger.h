#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// A failure zone: a body with the tag `tagName` entering the trigger raises the level's failure
// event list and shows `msg` as the failure text, every time while the level runs (once it is
// over, the zone is quiet). It does not end the level: the outcome, the save and the advertising
// are left to the level manager's own operations.
class EndLevelTrigger : public Component {
    HB_TYPE(EndLevelTrigger, Component)

public:
    static void Describe(TypeBuilder<EndLevelTrigger>& type);

    std::string tagName;
    std::string msg;

    void OnTriggerEnter(Collider& other) override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
