#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the object model's classes and the non-object types with the engine's type registry
// (Object itself is registered by the object model's initialise step). The first entry of the engine's
// module list, run before numbering.
void RegisterBaseClassesModule();
extern const ModuleRegistration kBaseClassesModule;
