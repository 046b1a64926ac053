#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the canvas, canvas group and canvas renderer classes, makes the canvas manager and fills the
// player loop's canvas slots and hooks; its clean-up empties them and destroys the manager.
void RegisterUIModule();
void CleanupUIModule();
extern const ModuleRegistration kUIModule;
