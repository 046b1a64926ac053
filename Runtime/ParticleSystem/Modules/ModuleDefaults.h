#pragma once
#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"

// The starting values module resets give their properties.

// A constant with its fast form built.
void ResetToConstant(MinMaxCurve& curve, float value);
// Gradient mode over the default white gradient.
void ResetToGradient(MinMaxGradient& gradient);
