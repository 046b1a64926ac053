#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills what the input library provides the engine: the touch-screen keyboard's service.
void RegisterShellInputModule();
