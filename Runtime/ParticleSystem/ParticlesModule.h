#pragma once
#include "Runtime/Core/Modules/IParticleSystem.h"

// The particle module's interface object, published while the engine runs.
class ParticlesModule : public IParticleSystem
{
public:
    void FinishParticleUpdates() override;
};
