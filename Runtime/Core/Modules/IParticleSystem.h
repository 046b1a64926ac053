#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The particle module as code outside it reaches it: the frame finishes all particle work before
// rendering without knowing the particle classes. Main thread.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = default;
    // Completes every system's pending update and waits for the particle geometry of the last
    // preparation.
    virtual void FinishParticleUpdates() = 0;
};

// Filled by the particle module's start-up and cleared at its clean-up; empty in a program without
// particles.
inline void SetParticlesInterface(IParticleSystem* particles)
{
    ModuleServiceSlot<IParticleSystem>::Set(particles);
}
inline IParticleSystem* ParticlesInterfaceInstance()
{
    return ModuleServiceSlot<IParticleSystem>::Get();
}
