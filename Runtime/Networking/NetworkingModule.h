#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the network manager and the network view with the engine's type registry. Before numbering.
void RegisterNetworkingModule();
// Takes the remote-call hook back from the scripting bridge.
void CleanupNetworkingModule();
