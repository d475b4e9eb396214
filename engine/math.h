#pragma once
// Vectors, rotations and scalar helpers on GLM, in the game's axis and angle conventions.
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
