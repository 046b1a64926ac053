#pragma once

// The particles module's hook in the before-render pass; null (the state until the module registers
// it) skips it. Main thread only.
using ParticleSystemBeforeRenderHook = void (*)();

void SetParticleSystemBeforeRenderHook(ParticleSystemBeforeRenderHook hook);
ParticleSystemBeforeRenderHook GetParticleSystemBeforeRenderHook();
