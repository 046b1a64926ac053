#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers Transform and UI::RectTransform with the engine's type registry; one entry of the engine's
// module list, run before numbering. The Transform class's static initialisation creates the change
// dispatch and installs the object model's TransformHierarchyService.
void RegisterTransformModule();
extern const ModuleRegistration kTransformModule;
