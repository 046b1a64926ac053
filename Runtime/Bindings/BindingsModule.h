#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the seams through which engine modules meet the managed API: the scene notifications, and the
// former names of managed fields once the managed images are open.
void RegisterBindingsModule();
