#pragma once
#include "Runtime/Transfer/Hash128.h"

class Light;
class SharedLightData;

// What of a light reaches GI: its type, placement in thousandths (a directional light's position does
// not count), range (an area light's range), spot angle, colour, intensities and shadow type.
Hash128 ComputeLightHash(const Light& light);
// The same over the light's shared data and its bounce intensity, which the light keeps itself.
Hash128 ComputeLightHash(const SharedLightData& data, float bounceIntensity);
