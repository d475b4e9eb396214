#pragma once
// Objects, transforms, components, their lifecycle, templates, references and scene singletons.
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WiringCheck.h"
