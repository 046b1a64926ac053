#pragma once

// Makes 13 of a light's properties animatable: its colour channels, cookie size, halo, intensity, range,
// four shadow settings and spot angle. Made by the light class's start-up when the animation module is
// there, freed by its clean-up. Main thread.
void RegisterLightPropertyBinding();
void UnregisterLightPropertyBinding();
