#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the scripting bridge's classes (the script asset, script components, the scripting
// manager), the engine's managed type table with the manager's build list, and fills the object
// model's and loading's scripting seams. Runs after the game-code and serialization modules.
void RegisterScriptingModule();
