#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Adds the device layer's callbacks: the instancing flag follows the capabilities each time they are read.
// One entry of the engine's module list.
void RegisterGfxDeviceModule();
extern const ModuleRegistration kGfxDeviceModule;
