#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"

#include <algorithm>

void ClampVelocityModule::ResetToDefaults()
{
    enabled = false;
    // Constant 1 whose fast form waits for the first read or change.
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        *curve = MinMaxCurve();
    separateAxis = false;
    inWorldSpace = false;
    dampen = 1;
}

void ClampVelocityModule::Validate()
{
    dampen = dampen < 0 ? 0 : std::min(dampen, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        // Also turns a NaN scalar into 0.
        curve->scalar = curve->scalar > 0 ? curve->scalar : 0;
        curve->BuildOptimized();
    }
}
