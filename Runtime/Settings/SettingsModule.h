#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the settings classes start-up loads from the global managers file (player, build, quality
// and graphics settings, the run-on-load manager) and the preload data of asset files; and fills the
// seams these managers provide: the player settings' colour space, and the pause and quit notices the
// time and input managers take. Before numbering.
void RegisterSettingsModule();
