#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the OpenGL ES backend's platform table with the shell's context glue (the device takes the
// main display's context from it and hands each finished frame back). One entry of the shell's module
// list, after the OpenGL ES backend's registration and before the first display exists.
void RegisterShellDisplayModule();
extern const ModuleRegistration kShellDisplayModule;
