#pragma once

// What the core and other modules call of the particles module (ParticlesModule); the module adds its
// operations here. Reached through ParticleSystemInterfaceInstance(), null when the module is absent.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = default;
};
