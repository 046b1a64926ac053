#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the texture classes (Texture, RenderTexture) with the engine's type registry, before
// numbering, and answers the texture object slot for the modules below.
void RegisterGraphicsModule();
