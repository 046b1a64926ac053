#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the procedural texture classes: packages, procedural textures and procedural materials.
extern const ModuleRegistration kGraphicsProceduralModule;
