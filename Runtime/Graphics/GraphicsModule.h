#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the texture classes (Texture, RenderTexture) with the engine's type registry. One entry of
// the engine's module list, run before numbering.
void RegisterGraphicsModule();
extern const ModuleRegistration kGraphicsModule;
