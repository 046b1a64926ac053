#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the time manager with the engine's type registry; its static initialisation fills the
// game code's clock service. Before numbering.
void RegisterTimeModule();
