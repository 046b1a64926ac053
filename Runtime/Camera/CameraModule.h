#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the camera classes (Camera) with the engine's type registry. Before
// numbering.
void RegisterCameraModule();
extern const ModuleRegistration kCameraModule;
