/*
 * Fills the animation-parameter identifiers by hashing their names once at construction, so that
 * callers can use ready integers instead of hashing a string each time.
 */
#include "controller/Statics.h"

#include "engine/animation/Animator.h"

namespace hb {

Statics::Statics()
    : horizontalHash(Animator::StringToHash("horizontal")),
      verticalHash(Animator::StringToHash("vertical")),
      aimHash(Animator::StringToHash("aim")),
      crouchHash(Animator::StringToHash("crouch")),
      runHash(Animator::StringToHash("run")),
      gunTypeHash(Animator::StringToHash("gunType")),
      takeDownHash(Animator::StringToHash("takeDownType")),
      reloadHash(Animator::StringToHash("reload")),
      attackHash(Animator::StringToHash("attack")),
      groundedHash(Animator::StringToHash("grounded")) {}

const Statics& Statics::Instance() {
    // A function-local static is constructed once, even if several threads make the first call
    // together.
    static const Statics instance;
    return instance;
}

}  // namespace hb
