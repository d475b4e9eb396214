#pragma once
// The diagnostic log: information and error lines, to the console and to sinks.
#include "engine/log/CapturingLogSink.h"
#include "engine/log/Log.h"
