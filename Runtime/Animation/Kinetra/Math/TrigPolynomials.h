#pragma once
#include <cmath>

namespace kinetra
{
namespace math
{
// Polynomial sine, cosine and arctangent, so the joint and limb kernels need no library calls.

// sin(2 pi u) for |u| <= 0.25.
inline float SinPolynomial(float u)
{
    const float u2 = u * u;
    return u * (6.283185f + u2 * (-41.34166f + u2 * (81.60182f + u2 * (-76.56862f + u2 * 39.657032f))));
}

inline float PolySin(float h)
{
    const float u = h * 0.15915494f - 0.25f;
    return SinPolynomial(0.25f - std::abs(u - std::nearbyint(u)));
}

inline float PolyCos(float h)
{
    const float u = h * 0.15915494f;
    return SinPolynomial(0.25f - std::abs(u - std::nearbyint(u)));
}

// For r >= 0.
inline float PolyAtanPositive(float r)
{
    if (r > 1)
        return 1.5707964f - PolyAtanPositive(1 / r);
    const float r2 = r * r;
    return r * (0.99999946f +
                r2 * (-0.3332646f +
                      r2 * (0.19881524f +
                            r2 * (-0.13487266f + r2 * (0.08387136f + r2 * (-0.037013143f + r2 * 0.007862508f))))));
}

inline float PolyAtan(float r)
{
    return (r < 0 ? -1.0f : 1.0f) * PolyAtanPositive(std::abs(r));
}
} // namespace math
} // namespace kinetra
