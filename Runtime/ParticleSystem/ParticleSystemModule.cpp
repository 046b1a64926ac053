#include "Runtime/ParticleSystem/ParticleSystemModule.h"

#include "Runtime/ParticleSystem/ParticleSystem.h"

void RegisterParticleSystemModule()
{
    ParticleSystem::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_particlesystem, &RegisterParticleSystemModule, nullptr);
