#pragma once

// The solver's run-time tuning, one record per process; the 2D settings overwrite it when they load
// or change, and until then it holds these defaults.
struct b2SolverTuning
{
    // Skin radius of new edges, polygons and capsules.
    float skinValue = 0.01f;
    // Approach speed below which contacts get no restitution.
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float baumgarteScale = 0.2f;
    float baumgarteTimeOfImpactScale = 0.75f;
};

b2SolverTuning& b2GetSolverTuning();
