#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the time manager with the engine's type registry; its static initialisation fills the
// game code's clock service. One entry of the engine's module list, run before numbering, after
// serialization's classes.
void RegisterTimeModule();
extern const ModuleRegistration kTimeModule;
