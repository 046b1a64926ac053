#pragma once

// The animation module's interface object, through which the component modules reach animation without
// depending on it: made and published at the module's start-up, withdrawn and freed at its clean-up.
void StartKinetraAnimation();
void StopKinetraAnimation();
