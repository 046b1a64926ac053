#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the renderer, mesh renderer, mesh filter and sprite renderer classes with the sprite vertex
// layouts, registers the renderers' animation bindings when the animation module is there and creates the
// renderer scene at start-up; its clean-up frees the bindings and destroys the scene.
void RegisterRendererModule();
void CleanupRendererModule();
