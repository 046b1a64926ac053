#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Adds the device layer's callbacks: the instancing flag follows the capabilities each time they are read.
void RegisterGfxDeviceModule();
