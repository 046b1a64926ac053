#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the texture classes (Texture, RenderTexture) with the engine's type registry. Before
// numbering.
void RegisterGraphicsModule();
extern const ModuleRegistration kGraphicsModule;
