#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace hb {

class EnemyStatesManager;
class Text;
template <class T>
class TypeBuilder;

// Tells the player why a guard noticed them: which guard, from how far and whether the player was
// crouching, written under the failure line whenever a guard's sight starts a chase or catches
// the player, so that a failed level explains itself. The line also goes to the log for the
// developer overlay and headless runs, once each time the seeing guard, the kind of sighting or
// the stance changes (not as the distance does). It clears holdTime seconds after the last
// sighting unless the level has failed, and at once when the level is won.
class SightReport : public Component {
    HB_TYPE(SightReport, Component)

public:
    static void Describe(TypeBuilder<SightReport>& type);

    Ref<Text> seenTxt;
    float holdTime = 4.0f;

    // The line for a guard that sees the player at `distance` metres.
    static std::string Line(const std::string& guard, bool caught, float distance, bool crouching);

    // The line as it was last reported, kept while the HUD's text is cleared or missing.
    const std::string& lastLine() const { return lastLine_; }

    // The level is won: the line goes, and sightings after the win write it no more.
    void LevelCompleted();

    void OnEnable() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    void Report(bool caught);
    void Clear();
    void Erase();
    static const EnemyStatesManager* SeeingGuard(bool caught, float& distance);

    // What the last logged line said, but for the distance. The guard is compared, never read.
    struct Sighting {
        const EnemyStatesManager* guard = nullptr;
        bool caught = false;
        bool crouching = false;
        bool operator==(const Sighting&) const = default;
    };

    std::string lastLine_;
    Sighting logged_;
    bool levelCompleted_ = false;
};

}  // namespace hb
