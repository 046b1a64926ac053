#include "Runtime/ParticleSystem/ParticleSystemModule.h"

#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

void RegisterParticleSystemModule()
{
    ParticleSystem::RegisterObjectClass();
    ParticleSystemRenderer::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_particlesystem, &RegisterParticleSystemModule, nullptr);
