#pragma once
// The main camera (field of view, cull distances, screen-point rays) and the screen size.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
