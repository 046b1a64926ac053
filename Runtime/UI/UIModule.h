#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the canvas, canvas group and canvas renderer classes and makes the canvas manager; its
// clean-up destroys the manager. The player puts the module's loop steps (CanvasLoopSteps.h) in their
// slots.
void RegisterUIModule();
void CleanupUIModule();
