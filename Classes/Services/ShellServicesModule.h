#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Plugs the shell's services into the engine: web connections as the download transport, the
// internal calls of Game Center and notifications, Game Center's per-frame delivery step and its player
// images. Part of the shell's modules, which start after the engine has registered the player loop's own
// steps.
void RegisterShellServicesModule();
void CleanupShellServicesModule();
