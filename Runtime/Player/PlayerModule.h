#pragma once

// Fills the seams whose providers sit below the player but which lower modules cannot reach: the
// display-surface settings of the graphics device (quality and player settings) and the device input
// the shell hands to the input manager. The last entry of the engine's class registration list.
void RegisterPlayerModule();
