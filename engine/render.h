#pragma once
// The main camera (field of view, cull distances, screen-point rays), the screen size, mesh
// renderers with materials and textures, the directional light, fog and ambient light, global
// shader values, particle systems and full-screen image effects. The window's GL back end draws
// them; headless runs keep the same state and draw nothing.
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RigRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
