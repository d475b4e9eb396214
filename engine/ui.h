#pragma once
// The user interface: canvases with rectangles anchored to the screen, images, texts, buttons,
// sliders, canvas groups, the selected element, and the routing of pointer and touch input to
// them. The window's GL back end draws the canvases.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhoneRect.h"
#include "engine/ui/PhoneText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTree.h"
