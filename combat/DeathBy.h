#pragma once

namespace hb {

// The kind of a death, handed from Health to the character's controller and from a guard's
// death on to whatever counts kills.
enum class DeathBy { any = 0, headShot = 1, bodyShot = 2, takedown = 3 };

}  // namespace hb
