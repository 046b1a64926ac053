#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the Mesh class with the engine's type registry and fills the device layer's mesh draw
// preparation with the mesh nodes' records. Before numbering.
void RegisterMeshModule();
void CleanupMeshModule();
