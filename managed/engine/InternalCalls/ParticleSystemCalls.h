#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.ParticleSystem
#define TESSALY_PARTICLE_SYSTEM_INTERNAL_CALLS(X)                                                                      \
    X(ParticleSystemSetGravityModifier, "TessalyEngine.ParticleSystem", "set_gravityModifier", "(System.Single)",      \
      void(pravix::Object*, float))

namespace TessalyEngine::InternalCalls
{
TESSALY_PARTICLE_SYSTEM_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
