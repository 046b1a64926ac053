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
    float maxAngularCorrection = 0.13962635f;
    // Bounds on one step's motion (h v and h w), not speeds per second.
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 157.07964f;
    float maxRotationSquared = 24674.012f;
    float baumgarteScale = 0.2f;
    float baumgarteTimeOfImpactScale = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.03490659f;
};

b2SolverTuning& b2GetSolverTuning();
