#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the input manager with the engine's type registry. One entry of the engine's module list,
// run before numbering, after the time module's.
void RegisterInputModule();
extern const ModuleRegistration kInputModule;
