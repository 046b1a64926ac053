#include "Runtime/Core/Math/MathUtility.h"

#include <algorithm>
#include <cmath>

float Atan2(float y, float x)
{
    return std::atan2(y, x);
}

float ScaledAsin(float k, float v)
{
    return k * static_cast<float>(std::asin(static_cast<double>(std::clamp(v, -1.0f, 1.0f))));
}
