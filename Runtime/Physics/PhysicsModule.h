#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the physics manager and the collider classes; the manager's class start-up makes the
// physics world and fills the raycast slot, the module's initialise fills the physics interface.
void RegisterPhysicsModule();
