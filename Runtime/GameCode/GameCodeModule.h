#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the game-code classes (Behaviour, DelayedCallManager) with the engine's type registry and
// installs the unchecked component add into the object model. One entry of the engine's module
// list, run before numbering.
void RegisterGameCodeModule();
