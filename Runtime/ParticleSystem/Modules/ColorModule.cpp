#include "Runtime/ParticleSystem/Modules/ColorModule.h"

#include <algorithm>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void ColorModule::ResetToDefaults()
{
    enabled = false;
    ResetToGradient(gradient);
}

void ColorBySpeedModule::ResetToDefaults()
{
    enabled = false;
    ResetToGradient(gradient);
    range = Vector2f(0, 1);
}

void ColorBySpeedModule::Validate()
{
    range.x = std::min(range.x, range.y - 0.001f);
}
