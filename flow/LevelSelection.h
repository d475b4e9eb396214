#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace hb {

class Button;
class GameObject;
template <class T>
class TypeBuilder;

// The level-selection screen: one button and one lock picture per level of the save, in level
// order. When it first starts it reads the save, makes the unlocked levels' buttons usable and
// hides their locks; it is not refreshed while its scene stays loaded. Choosing a level stores
// its index and loads its scene in the background, showing the closed safe until the load is
// past 0.9 and the open safe from then on.
class LevelSelection : public Component {
    HB_TYPE(LevelSelection, Component)

public:
    static void Describe(TypeBuilder<LevelSelection>& type);

    std::vector<Ref<Button>> levelBtns;
    std::vector<Ref<GameObject>> lockImgs;
    Ref<GameObject> closedSafe;
    Ref<GameObject> openSafe;

    void SetupLevelButtons();
    void SelectLevel(int levelIndex);
    Sequence StartScene(std::string scene);

    void Start() override;
    void Validate(WiringCheck& check) const override;

private:
    void ShowLevel(size_t index, bool usable);
};

}  // namespace hb
