#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers Transform and UI::RectTransform with the engine's type registry, before numbering. The
// Transform class's static initialisation creates the change
// dispatch and installs the object model's TransformHierarchyService.
void RegisterTransformModule();
