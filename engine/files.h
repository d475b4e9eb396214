#pragma once
// The persistent data folder, existence, whole-file reads and atomic writes.
#include "engine/files/Files.h"
