#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Installs the Metal device factory and the Metal side of the surface glue with the graphics device
// interface. One of the shell's modules (the shell builds the backend in); the UI
// library's unit, which fills the Metal platform table, needs it.
void RegisterGfxDeviceMetalModule();
