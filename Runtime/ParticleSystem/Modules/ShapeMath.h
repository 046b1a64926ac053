#pragma once
#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdint>

#include "Runtime/ParticleSystem/Values/Random4.h"

// Four-lane single-precision math for the emission shapes: estimates and polynomials in place of libm,
// so that a seed gives the same pattern wherever the shapes run. Every function works lane by lane.
namespace ShapeMath
{
using Lanes = __m128;

inline Lanes Splat(float value)
{
    return _mm_set1_ps(value);
}
inline Lanes Add(Lanes a, Lanes b)
{
    return _mm_add_ps(a, b);
}
inline Lanes Sub(Lanes a, Lanes b)
{
    return _mm_sub_ps(a, b);
}
inline Lanes Mul(Lanes a, Lanes b)
{
    return _mm_mul_ps(a, b);
}
inline Lanes Abs(Lanes a)
{
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), a);
}
inline Lanes SignBits(Lanes a)
{
    return _mm_and_ps(a, _mm_set1_ps(-0.0f));
}
// a where mask is set, b elsewhere.
inline Lanes Select(Lanes mask, Lanes a, Lanes b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// Nearest integer, ties to even: adding 2^23 with t's sign pushes the fraction out of the mantissa.
inline Lanes RoundNearest(Lanes t)
{
    const Lanes c = _mm_or_ps(_mm_set1_ps(8388608.0f), SignBits(t));
    return Sub(Add(t, c), c);
}

// sin(2πv) for |v| ≤ 0.25.
inline Lanes SinTurn(Lanes v)
{
    const Lanes q = Mul(v, v);
    const Lanes q2 = Mul(q, q);
    const Lanes a = Add(Mul(q, Splat(-41.34166f)), Splat(6.283185f));
    const Lanes b = Mul(q2, Add(Mul(q, Splat(-76.56862f)), Splat(81.60182f)));
    const Lanes c = Mul(Mul(q2, q2), Splat(39.657032f));
    return Mul(v, Add(Add(a, b), c));
}

inline void CosSin(Lanes theta, Lanes& cosine, Lanes& sine)
{
    const Lanes t = Mul(theta, Splat(0.15915494f));
    const Lanes quarter = Splat(0.25f);
    cosine = SinTurn(Sub(quarter, Abs(Sub(t, RoundNearest(t)))));
    const Lanes shifted = Sub(t, quarter);
    sine = SinTurn(Sub(quarter, Abs(Sub(shifted, RoundNearest(shifted)))));
}

// The hardware estimate refined by two Newton steps.
inline Lanes Rsqrt(Lanes x)
{
    Lanes e = _mm_rsqrt_ps(x);
    const Lanes half = Splat(0.5f);
    const Lanes threeHalves = Splat(1.5f);
    e = Mul(e, Sub(threeHalves, Mul(Mul(half, x), Mul(e, e))));
    e = Mul(e, Sub(threeHalves, Mul(Mul(half, x), Mul(e, e))));
    return e;
}

// x·rsqrt(x); an argument of exactly 0 gives 0 rather than 0·∞.
inline Lanes Sqrt(Lanes x)
{
    return _mm_and_ps(_mm_cmpneq_ps(x, _mm_setzero_ps()), Mul(x, Rsqrt(x)));
}

// The hardware estimate refined by two Newton steps; the reciprocal of ∞ is 0.
inline Lanes Reciprocal(Lanes x)
{
    Lanes r = _mm_rcp_ps(x);
    const Lanes two = Splat(2.0f);
    r = Mul(r, Sub(two, Mul(x, r)));
    r = Mul(r, Sub(two, Mul(x, r)));
    return _mm_and_ps(_mm_cmpord_ps(r, r), r);
}

// Cube root for x in (0, 1], from the exponent and a quadratic in the mantissa.
inline Lanes CubeRoot(Lanes x)
{
    const __m128i bits = _mm_castps_si128(x);
    const __m128i exponent = _mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF));
    const Lanes m =
        Sub(_mm_castsi128_ps(_mm_or_si128(_mm_and_si128(bits, _mm_set1_epi32(0x7FFFFF)), _mm_set1_epi32(0x3F800000))),
            Splat(1.0f));
    const Lanes e = _mm_cvtepi32_ps(_mm_sub_epi32(exponent, _mm_set1_epi32(127)));
    const Lanes log2 =
        Add(Add(e, Mul(m, Splat(1.4379071f))), Mul(Mul(m, m), Sub(Mul(m, Splat(0.19438113f)), Splat(0.6322882f))));
    const Lanes y = _mm_max_ps(Mul(log2, Splat(0.33333334f)), Splat(-127.0f));
    // Floor: truncation moves negative non-integers up by one.
    __m128i n = _mm_cvttps_epi32(y);
    const Lanes truncated = _mm_cvtepi32_ps(n);
    n = _mm_add_epi32(n, _mm_castps_si128(_mm_cmpgt_ps(truncated, y)));
    const Lanes f = Sub(y, _mm_cvtepi32_ps(n));
    const Lanes power = _mm_castsi128_ps(_mm_slli_epi32(_mm_add_epi32(n, _mm_set1_epi32(127)), 23));
    const Lanes mantissa = Add(Add(Splat(1.0f), Mul(f, Splat(0.6822701f))), Mul(Mul(f, f), Splat(0.31772992f)));
    return Mul(mantissa, power);
}

// Arc tangent for q ≥ 0; above 1 through π/2 − a(1/q), so q = ∞ gives π/2.
inline Lanes Atan(Lanes q)
{
    const Lanes above = _mm_cmpgt_ps(q, Splat(1.0f));
    const Lanes z = Select(above, Reciprocal(q), q);
    const Lanes p = Mul(z, z);
    const Lanes p2 = Mul(p, p);
    const Lanes p3 = Mul(p2, p);
    const Lanes p4 = Mul(p2, p2);
    const Lanes p5 = Mul(p4, p);
    const Lanes p6 = Mul(p3, p3);
    Lanes sum = Add(Splat(0.99999946f), Mul(p, Splat(-0.3332646f)));
    sum = Add(sum, Mul(p2, Splat(0.19881524f)));
    sum = Add(sum, Mul(p3, Splat(-0.13487266f)));
    sum = Add(sum, Mul(p4, Splat(0.08387136f)));
    sum = Add(sum, Mul(p5, Splat(-0.037013143f)));
    sum = Add(sum, Mul(p6, Splat(0.007862508f)));
    const Lanes a = Mul(z, sum);
    return Select(above, Sub(Splat(1.5707964f), a), a);
}

// Two-argument arc tangent: the quadrant from the sign bits, so x = −0 counts as negative.
inline Lanes Atan2(Lanes y, Lanes x)
{
    const Lanes a = Atan(Abs(_mm_div_ps(y, x)));
    const Lanes negativeX = _mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(x), 31));
    const Lanes folded = Select(negativeX, Sub(Splat(3.1415927f), a), a);
    return _mm_or_ps(Abs(folded), SignBits(y));
}

struct Vec3
{
    Lanes x, y, z;
};

inline Lanes LengthSquared(const Vec3& v)
{
    return Add(Add(Mul(v.x, v.x), Mul(v.y, v.y)), Mul(v.z, v.z));
}

// Unit length, or (1, 0, 0) for a vector too short to have a direction.
inline Vec3 SafeNormalize(const Vec3& v)
{
    const Lanes lengthSquared = LengthSquared(v);
    const Lanes usable = _mm_cmpgt_ps(lengthSquared, Splat(1e-5f));
    const Lanes scale = Rsqrt(lengthSquared);
    return {Select(usable, Mul(v.x, scale), Splat(1.0f)), _mm_and_ps(usable, Mul(v.y, scale)),
            _mm_and_ps(usable, Mul(v.z, scale))};
}

// One step of every lane's generator, as the raw 32-bit outputs.
inline __m128i DrawRaw(Random4& random)
{
    alignas(16) uint32_t out[4];
    random.Get(out);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(out));
}

// One step of every lane's generator as a fraction in [0, 1]: the low 23 bits times the float just above
// 2^-23, so the largest value maps to exactly 1.
inline Lanes DrawFraction(Random4& random)
{
    const __m128i low = _mm_and_si128(DrawRaw(random), _mm_set1_epi32(0x7FFFFF));
    return Mul(_mm_cvtepi32_ps(low), _mm_castsi128_ps(_mm_set1_epi32(0x34000001)));
}

// A direction spread evenly over the unit sphere, from two draws.
inline Vec3 DrawSphereDirection(Random4& random)
{
    const Lanes z = Sub(Splat(1.0f), Mul(Splat(2.0f), DrawFraction(random)));
    const Lanes phi = Mul(Splat(6.2831855f), Sub(Splat(1.0f), DrawFraction(random)));
    Lanes c, s;
    CosSin(phi, c, s);
    const Lanes ring = Sqrt(Sub(Splat(1.0f), Mul(z, z)));
    return {Mul(ring, c), Mul(ring, s), z};
}
} // namespace ShapeMath
