#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Plugs the shell's services into the engine: web connections as the download transport, the
// internal calls of Game Center and notifications, and Game Center's per-frame delivery step. One
// entry of the shell's module list, which runs after the player loop's own steps are registered.
void RegisterShellServicesModule();
extern const ModuleRegistration kShellServicesModule;
