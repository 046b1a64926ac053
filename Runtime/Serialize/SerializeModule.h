#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the serialization module's asset classes (TextAsset, RenderSettings) with the type
// registry and fills the archive's unload service with the persistent manager's side of it; before
// numbering.
void RegisterSerializeModule();
