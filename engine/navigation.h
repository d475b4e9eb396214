#pragma once
// The nav mesh built from the scene's static colliders, agents that walk it, and path queries.
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationSystem.h"
