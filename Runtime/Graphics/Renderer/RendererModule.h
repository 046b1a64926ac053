#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Creates the renderer scene at start-up; its clean-up destroys it.
void RegisterRendererModule();
void CleanupRendererModule();
extern const ModuleRegistration kRendererModule;
