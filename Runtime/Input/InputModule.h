#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the input manager with the engine's type registry. Before numbering.
void RegisterInputModule();
extern const ModuleRegistration kInputModule;
