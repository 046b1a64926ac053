#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Installs the OpenGL ES factory (both renderers) and the backend's side of the surface glue with the
// graphics device interface. One entry of the shell's module list (the shell builds the backend in),
// before the display library's unit fills the OpenGL ES platform table.
void RegisterGfxDeviceGLESModule();
extern const ModuleRegistration kGfxDeviceGLESModule;
