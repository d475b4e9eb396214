#pragma once

#include "tutorial/Tutorial.h"

namespace hb {

// Done once OnItemPicked has been called (the scene binds it to the pick-up that counts), even
// before the step started.
class PickUpTutorial : public Tutorial {
    HB_TYPE(PickUpTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<PickUpTutorial>& type);

    int ammoId = 0;
    bool picked = false;

    void OnItemPicked();
    void CheckIfHappening() override;
};

}  // namespace hb
