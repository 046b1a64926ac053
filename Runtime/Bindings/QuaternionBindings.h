#pragma once
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// TessalyEngine.Quaternion's internal calls: pure functions of their arguments, values by address.
// Angle in degrees; a zero, tiny or not-a-number axis gives the identity.
void QuaternionAngleAxis(float angle, TessalyEngine::Vector3* axis, TessalyEngine::Quaternion* result);
// t clamped to [0, 1], not-a-number kept.
void QuaternionSlerp(TessalyEngine::Quaternion* a, TessalyEngine::Quaternion* b, float t,
                     TessalyEngine::Quaternion* result);
// The conjugate, not normalised.
void QuaternionInverse(TessalyEngine::Quaternion* q, TessalyEngine::Quaternion* result);
// Radians, rotation order z, x, y; a quaternion of length below 1e-5 converts as the identity.
void QuaternionToEulerRad(TessalyEngine::Quaternion* q, TessalyEngine::Vector3* result);
void QuaternionFromEulerRad(TessalyEngine::Vector3* euler, TessalyEngine::Quaternion* result);
