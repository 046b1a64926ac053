#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2.h"

// Float comparison by units in the last place: values of different signs are equal only as +0 and -0.
bool CompareApproximatelyUlps(float a, float b, int32_t maxUlps);
// Both components within maxUlps of each other.
bool CompareApproximatelyUlps(const Vector2f& a, const Vector2f& b, int32_t maxUlps);
