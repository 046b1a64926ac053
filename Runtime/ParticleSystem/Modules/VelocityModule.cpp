#include "Runtime/ParticleSystem/Modules/VelocityModule.h"

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

void VelocityModule::ResetToDefaults()
{
    enabled = false;
    ResetToConstant(x, 0);
    ResetToConstant(y, 0);
    ResetToConstant(z, 0);
    inWorldSpace = false;
}
