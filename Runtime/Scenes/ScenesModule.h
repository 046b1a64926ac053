#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Places the scene manager where transforms find the scene of a new root, and stops the loading
// thread and the loading scenes when the player quits.
void RegisterScenesModule();
