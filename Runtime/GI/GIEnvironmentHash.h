#pragma once
#include "Runtime/Transfer/Hash128.h"

class RenderSettings;

// The environment lighting of the active scene's render settings: the skybox with the sun's direction
// in skybox mode, the three colours in trilight mode, the sky colour otherwise; the mode always counts.
// (0, 0) before a scene provides render settings.
Hash128 ComputeEnvironmentHash();
Hash128 ComputeEnvironmentHash(const RenderSettings& settings);
// The skybox material's hash with the sun's direction (straight ahead without a sun) and the ambient
// intensity.
Hash128 ComputeSkyboxHash(const RenderSettings& settings);
