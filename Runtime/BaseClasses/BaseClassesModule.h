#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the object model's classes and the non-object types with the engine's type registry
// (Object itself is registered by the object model's initialise step). Before numbering;
// every module with classes needs it.
void RegisterBaseClassesModule();
