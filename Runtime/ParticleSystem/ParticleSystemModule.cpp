#include "Runtime/ParticleSystem/ParticleSystemModule.h"

#include "Runtime/Camera/ParticleSystemService.h"
#include "Runtime/ParticleSystem/Bindings/ParticleSystemPropertyBinding.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

namespace
{
// Stateless, so one for the program's life; published only between start-up and clean-up.
ParticlesModule s_ParticlesModule;

// The frame's and a script camera's before-render work reach the module through its interface.
void FinishParticleUpdatesBeforeRender()
{
    if (IParticleSystem* particles = ParticlesInterfaceInstance())
        particles->FinishParticleUpdates();
}
} // namespace

void RegisterParticleSystemModule()
{
    ParticleSystem::RegisterObjectClass();
    ParticleSystemRenderer::RegisterObjectClass();
    SetParticlesInterface(&s_ParticlesModule);
    SetParticleSystemBeforeRenderHook(&FinishParticleUpdatesBeforeRender);
    RegisterParticleSystemPropertyBinding();
}

void CleanupParticleSystemModule()
{
    UnregisterParticleSystemPropertyBinding();
    SetParticleSystemBeforeRenderHook(nullptr);
    SetParticlesInterface(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_particlesystem, &RegisterParticleSystemModule, &CleanupParticleSystemModule);
