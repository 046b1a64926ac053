#pragma once

#include "Runtime/ParticleSystem/ParticleSystem.h"

// The particle systems' steps of the player loop's frame. Main thread only.

// The time manager's step settings, or the defaults without one.
ParticleStepSettings CurrentParticleStepSettings();

// Prepares every active system and starts its simulation job, with the time manager's frame delta; a
// frame of no time, or outside play mode, does nothing.
void ParticleSystemUpdateStep();
// Waits for the simulation jobs and drops the systems that stopped with no particles left.
void ParticleSystemEndUpdateStep();
