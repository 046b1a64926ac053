#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Lets device creation put the Metal device behind the threaded client.
void RegisterGfxDeviceThreadedModule();
