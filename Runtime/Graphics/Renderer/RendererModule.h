#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the renderer, mesh renderer, mesh filter and sprite renderer classes with the sprite vertex
// layouts and creates the renderer scene at start-up; its clean-up destroys the scene.
void RegisterRendererModule();
void CleanupRendererModule();
extern const ModuleRegistration kRendererModule;
