#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Installs the OpenGL ES factory (both renderers) and the backend's side of the surface glue with the
// graphics device interface. One of the shell's modules (the shell builds the backend in); the
// display library's unit, which fills the OpenGL ES platform table, needs it.
void RegisterGfxDeviceGLESModule();
