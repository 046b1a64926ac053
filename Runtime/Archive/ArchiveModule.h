#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the file system root's player data archive factory with the archive file system. One entry of
// the engine's module list, run before the player data archive is mounted.
void RegisterArchiveModule();
extern const ModuleRegistration kArchiveModule;
