#pragma once
// Input for the game: the scripted input file of headless runs.
#include "engine/input/InputScript.h"
