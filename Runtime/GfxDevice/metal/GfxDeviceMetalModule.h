#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Installs the Metal device factory and the Metal side of the surface glue with the graphics device
// interface. One entry of the shell's module list (the shell builds the backend in), before the UI
// library's unit fills the Metal platform table.
void RegisterGfxDeviceMetalModule();
extern const ModuleRegistration kGfxDeviceMetalModule;
