#pragma once
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

// Frustum corners come in the order of the normalised device corners (-1,-1,-1), (+1,-1,-1), (+1,+1,-1),
// (-1,+1,-1), (-1,-1,+1), (+1,-1,+1), (+1,+1,+1), (-1,+1,+1): 0-3 on the near plane, 4-7 on the far plane.
inline constexpr int kFrustumCornerCount = 8;

// Unprojects the device corners through the inverse view-projection matrix; a corner at infinity
// (|w| <= 1e-7) becomes the origin.
void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[kFrustumCornerCount]);
// The part of the frustum between the fractions nearFraction and farFraction of its depth.
void GetFrustumSliceCorners(const Vector3f corners[kFrustumCornerCount], float nearFraction, float farFraction,
                            Vector3f slice[kFrustumCornerCount]);
// A spot light's pyramid: the apex (the matrix's translation), then the four base corners at the
// given distance along the light's z axis.
void GetSpotPyramid(const Matrix4x4f& matrix, float distance, float cotangent, Vector3f pyramid[5]);
