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
