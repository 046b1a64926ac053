#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the input manager with the engine's type registry and as the service the shell's touches,
// sensors and controllers feed. Before numbering.
void RegisterInputModule();
