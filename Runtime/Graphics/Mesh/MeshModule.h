#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the Mesh class with the engine's type registry. Before numbering.
void RegisterMeshModule();
extern const ModuleRegistration kMeshModule;
