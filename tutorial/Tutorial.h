#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace hb {

class GameObject;
template <class T>
class TypeBuilder;

// One step of a level's tutorial. Each kind tests its own condition in CheckIfHappening (the
// manager calls it every frame while the step is current) and reports it, once, through
// ReportCompletion. A step joins the manager's list when its scene starts; one whose object is
// inactive then never joins.
class Tutorial : public Component {
    HB_TYPE(Tutorial, Component)

public:
    static void Describe(TypeBuilder<Tutorial>& type);

    EventList OnTutorialStart;
    EventList OnTutorialEnd;
    int order = 0;
    std::string explanation;
    bool completed = false;
    Ref<GameObject> tutorialIndicator;
    std::vector<Ref<GameObject>> tutorialBtns;

    // Shows the step's buttons and marker.
    virtual void InitTutorial();
    virtual void CheckIfHappening() {}

    void Start() override;
    void Validate(WiringCheck& check) const override;

protected:
    // Tells the manager this step is done; does nothing once it is.
    void ReportCompletion();
    void HideIndicator();
};

}  // namespace hb
