#pragma once

#include "combat/IAlertable.h"
#include "combat/ITakeDownTarget.h"
#include "combat/Ikillable.h"
#include "engine/scene.h"

#include <string>
#include <vector>

namespace hb::test {

// A character controller as Health sees it: records each death it is handed.
class KillableDouble : public Component, public Ikillable {
    HB_TYPE(KillableDouble, Component)

public:
    std::vector<DeathBy> deaths;
    // Shared with the Health's event lists to check the order of what happens.
    std::vector<std::string>* journal = nullptr;

    void Die() override { Record(DeathBy::any, "Die()"); }
    void Die(DeathBy deathType) override { Record(deathType, "Die(kind)"); }

private:
    void Record(DeathBy kind, const char* what) {
        deaths.push_back(kind);
        if (journal) journal->push_back(what);
    }
};

// A guard as noise sees it: records where it was sent.
class AlertableDouble : public Component, public IAlertable {
    HB_TYPE(AlertableDouble, Component)

public:
    std::vector<Vec3> alerts;
    void ToAlert(const Vec3& position) override { alerts.push_back(position); }
};

// A guard as the take-down probe sees it.
class TakeDownTargetDouble : public Component, public ITakeDownTarget {
    HB_TYPE(TakeDownTargetDouble, Component)

public:
    std::vector<int> takeDowns;
    void TakeDown(int takeDown) override { takeDowns.push_back(takeDown); }
};

}  // namespace hb::test
