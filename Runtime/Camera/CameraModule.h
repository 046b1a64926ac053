#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the camera classes (Camera) with the engine's type registry, before numbering, and answers
// the render textures' current-camera slot.
void RegisterCameraModule();
