#include "Runtime/ParticleSystem/Modules/SizeModule.h"

#include <algorithm>

namespace
{
// Curve mode over the default flat curve of 1; the fast form waits for the first read or change.
void ResetToFlatCurve(MinMaxCurve& curve)
{
    curve = MinMaxCurve();
    curve.minMaxState = kMinMaxCurveCurve;
}
} // namespace

void SizeModule::ResetToDefaults()
{
    enabled = false;
    for (MinMaxCurve* axis : {&curve, &y, &z})
        ResetToFlatCurve(*axis);
    separateAxes = false;
}

void SizeBySpeedModule::ResetToDefaults()
{
    enabled = false;
    for (MinMaxCurve* axis : {&curve, &y, &z})
        ResetToFlatCurve(*axis);
    range = Vector2f(0, 1);
    separateAxes = false;
}

void SizeBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}
