#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Fills the seams whose providers sit in or below the player but which lower modules cannot reach: the
// display-surface settings of the graphics device (quality and player settings), the device input the
// shell hands to the input manager, and the graphics device's query for the rendering API start-up
// selected.
void RegisterPlayerModule();
