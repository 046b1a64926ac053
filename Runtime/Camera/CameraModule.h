#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the camera classes (Camera) with the engine's type registry. One entry of the engine's
// module list, run before numbering, after the game-code and graphics classes.
void RegisterCameraModule();
extern const ModuleRegistration kCameraModule;
