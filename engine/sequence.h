#pragma once
// Timed sequences (coroutines owned by components) and delayed and repeating calls.
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Sequence.h"
