#pragma once
// Time, time scale, physics step, frame rate, platform kind and scene loading.
#include "engine/time/Application.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/BuildList.h"
#include "engine/time/EngineSystem.h"
#include "engine/time/Runtime.h"
#include "engine/time/SceneManager.h"
#include "engine/time/Time.h"
