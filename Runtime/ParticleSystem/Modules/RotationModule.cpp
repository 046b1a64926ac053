#include "Runtime/ParticleSystem/Modules/RotationModule.h"

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

namespace
{
// A quarter turn per second about z.
constexpr float kDefaultSpin = 0.7853982f;

void ResetSpin(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& curve)
{
    for (MinMaxCurve* axis : {&x, &y, &curve})
        *axis = MinMaxCurve();
    ResetToConstant(x, 0);
    ResetToConstant(y, 0);
    ResetToConstant(curve, kDefaultSpin);
}
} // namespace

void RotationModule::ResetToDefaults()
{
    enabled = false;
    ResetSpin(x, y, curve);
    separateAxes = false;
}

void RotationBySpeedModule::ResetToDefaults()
{
    enabled = false;
    ResetSpin(x, y, curve);
    separateAxes = false;
    range = Vector2f(0, 1);
}

void RotationBySpeedModule::CheckConsistency()
{
    if (range.y < range.x + 0.001f)
        range.y = range.x + 0.001f;
}
