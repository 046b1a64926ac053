#include "managed/engine/ParticleSystem.h"

#include "managed/engine/InternalCalls/ParticleSystemCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::ParticleSystem, TessalyEngine::Component, "TessalyEngine.dll", "TessalyEngine",
                    "ParticleSystem")
{
}

namespace TessalyEngine
{
void ParticleSystem::SetGravityModifier(float value)
{
    InternalCalls::ParticleSystemSetGravityModifier(this, value);
}
} // namespace TessalyEngine
