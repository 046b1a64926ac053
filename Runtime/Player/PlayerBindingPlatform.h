#pragma once

// Fills the bindings' platform seam with the player's touches, sensors, keyboard, preferences, device
// facts and the system's address opener. The player module's registration calls it.
void RegisterPlayerBindingPlatform();
