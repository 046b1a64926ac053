#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the file system root's player data archive factory with the archive file system. Engine
// start-up registers it before it mounts the player data archive.
void RegisterArchiveModule();
