#pragma once
#include "Platform/Enlighten/SolverLights.h"
#include "Runtime/Transfer/Hash128.h"

class Light;

constexpr int kLightFalloffTableSize = 16;

// The light's attenuation over its range at sixteen squared distances: 0 at the first two, 1 at the
// last, the light's curve between.
void ComputeLightFalloffTable(float (&table)[kLightFalloffTableSize]);

// The light as the solver takes it, known by its content hash: colour times intensity and bounce
// intensity, in linear space (alpha not converted); world placement; the spot cone in radians with its
// inner angle. False for a light of no bounce or of a type the solver does not light with (area).
bool MakeSolverLight(const Light& light, const Hash128& guid, const float* falloffTable,
                     Enlighten::LightRecord& record);
