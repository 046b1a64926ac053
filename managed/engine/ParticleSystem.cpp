#include "managed/engine/ParticleSystem.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ParticleSystemCalls.h"

ENGINE_CLASS(ParticleSystem, TessalyEngine::Component) {}

namespace TessalyEngine
{
void ParticleSystem::SetGravityModifier(float value)
{
    InternalCalls::ParticleSystemSetGravityModifier(this, value);
}
} // namespace TessalyEngine
