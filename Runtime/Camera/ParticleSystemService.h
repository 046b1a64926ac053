#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The particles module's hook in the before-render work, which the frame and a camera rendered from a
// script run; null (the state until the module registers it) skips it. Main thread only.
using ParticleSystemBeforeRenderHook = void (*)();
struct ParticleSystemBeforeRender;

inline void SetParticleSystemBeforeRenderHook(ParticleSystemBeforeRenderHook hook)
{
    ModuleServiceSlot<ParticleSystemBeforeRender, ParticleSystemBeforeRenderHook>::Set(hook);
}
inline ParticleSystemBeforeRenderHook GetParticleSystemBeforeRenderHook()
{
    return ModuleServiceSlot<ParticleSystemBeforeRender, ParticleSystemBeforeRenderHook>::Get();
}
