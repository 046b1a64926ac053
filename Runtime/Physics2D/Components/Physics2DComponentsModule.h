#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the 2D physics settings, whose class start-up makes the 2D world and whose clean-up
// releases it, the 2D rigid body and the 2D colliders; publishes the 2D physics interface.
void RegisterPhysics2DComponentsModule();
