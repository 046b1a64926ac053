#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the OpenGL ES backend's platform table with the shell's context glue (the device takes the
// main display's context from it and hands each finished frame back). Needs the OpenGL
// ES backend's registration; the shell starts it before the first display exists. Also answers the managed
// display list's sizes.
void RegisterShellDisplayModule();
