#pragma once
// The touch-controls layer: axes, buttons and keys by name, pointer lock, the screen request;
// its back ends (the scripted timeline of headless runs; devices from the window layer).
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
