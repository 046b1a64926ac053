#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the network manager and the network view with the engine's type registry. Before numbering.
void RegisterNetworkingModule();
