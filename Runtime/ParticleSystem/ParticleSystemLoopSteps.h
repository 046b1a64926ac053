#pragma once

// The particle systems' steps of the player loop's frame. Main thread only.

// Prepares every active system and starts its simulation job, with the time manager's frame delta; a
// frame of no time, or outside play mode, does nothing.
void ParticleSystemUpdateStep();
// Waits for the simulation jobs and drops the systems that stopped with no particles left.
void ParticleSystemEndUpdateStep();
