#include "Runtime/ParticleSystem/Modules/ForceModule.h"

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void ForceModule::ResetToDefaults()
{
    ResetToConstant(x, 0);
    ResetToConstant(y, 0);
    ResetToConstant(z, 0);
    inWorldSpace = false;
    randomizePerFrame = false;
}

float ForceModule::ReadProperty(int index) const
{
    const MinMaxCurve* const axes[3] = {&x, &y, &z};
    if (index >= 0 && index < 3)
        return axes[index]->scalar;
    return index == 3 ? (randomizePerFrame ? 1.0f : 0.0f) : 0.0f;
}

void ForceModule::WriteProperty(int index, float value)
{
    MinMaxCurve* const axes[3] = {&x, &y, &z};
    if (index >= 0 && index < 3)
    {
        axes[index]->scalar = value;
        axes[index]->BuildOptimized();
    }
    else if (index == 3)
        randomizePerFrame = value != 0;
}
