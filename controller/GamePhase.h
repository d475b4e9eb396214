#pragma once

namespace hb {

// Kept for the controller's vocabulary; nothing stores or tests it.
enum class GamePhase { inGame = 0, inMenu = 1 };

}  // namespace hb
