/*
 * Keeps a character's hit points and turns their loss into one death. Each TakeDamage overload
 * goes through AcceptDamage, then IsLethal, then a Die overload; both of these end in Kill, which
 * tells the Ikillable before it raises OnDeath.
 */
#include "combat/Health.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(Health);

void Health::Describe(TypeBuilder<Health>& type) {
    type.Field("immortal", &Health::immortal)
        .Field("isDead", &Health::isDead)
        .Field("currentHealth", &Health::currentHealth)
        .Field("startingHealth", &Health::startingHealth)
        .Field("OnDeath", &Health::OnDeath)
        .Field("OnTakeDamage", &Health::OnTakeDamage)
        .Operation("TakeDamage", static_cast<void (Health::*)(int)>(&Health::TakeDamage))
        .Operation("Die", static_cast<void (Health::*)()>(&Health::Die));
}

// Overwrites any currentHealth set before Start, whether from data or by a setter.
void Health::Start() { currentHealth = startingHealth; }

void Health::Validate(WiringCheck& check) const {
    if (!FindKillable()) check.Problem("Ikillable", "no component that can die on this object or an ancestor");
}

// With 100 points, a hit of 60 leaves 40 and a second leaves -20, which is lethal. OnTakeDamage
// runs before the callers test for that, so a listener that changes currentHealth affects the
// outcome.
bool Health::AcceptDamage(int damageAmount) {
    if (isDead || immortal) return false;
    currentHealth -= damageAmount;
    OnTakeDamage.Invoke();
    return true;
}

void Health::TakeDamage(int damageAmount) {
    if (AcceptDamage(damageAmount) && IsLethal()) Die();
}

void Health::TakeDamage(int damageAmount, const Vec3& /*damagePoint*/, DeathBy killBy) {
    if (AcceptDamage(damageAmount) && IsLethal()) Die(killBy);
}

void Health::TakeDamage(int damageAmount, const Vec3& /*damagePoint*/, const Vec3& /*damageDirection*/) {
    if (AcceptDamage(damageAmount) && IsLethal()) Die();
}

// Works on an immortal character too: only AcceptDamage looks at that flag.
void Health::Die() {
    Kill([](Ikillable& killable) { killable.Die(); });
}

void Health::Die(DeathBy kill) {
    Kill([kill](Ikillable& killable) { killable.Die(kill); });
}

// isDead is set before anything is called, so a controller or listener that calls Die again
// returns at once.
template <class HandOn>
void Health::Kill(HandOn handOn) {
    if (isDead) return;
    isDead = true;
    // Without a controller (reported when the scene loads) the death is still marked and announced.
    if (Ikillable* killable = FindKillable()) handOn(*killable);
    OnDeath.Invoke();
}

Ikillable* Health::FindKillable() const { return gameObject().GetComponentInParent<Ikillable>(true); }

}  // namespace hb
