#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the Renderer class and creates the renderer scene at start-up; its clean-up destroys the scene.
void RegisterRendererModule();
void CleanupRendererModule();
extern const ModuleRegistration kRendererModule;
