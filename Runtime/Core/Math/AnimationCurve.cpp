#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace animationcurve
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Keys closer than this would blow up the cubic's coefficients.
constexpr float kMinSegmentLength = 1e-4f;
// A clamped lead-in window only has to reach back past the times that will be asked next.
constexpr float kClampLeadIn = 1000.0f;

// A value's floats, and whether a step on one of them steps them all (a quaternion's components only
// make sense together).
template <class T> struct Components;

template <> struct Components<float>
{
    static constexpr int kCount = 1;
    static constexpr bool kStepTogether = false;
    static float* Of(float& v) { return &v; }
    static const float* Of(const float& v) { return &v; }
};

template <> struct Components<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kStepTogether = false;
    static float* Of(Vector3f& v) { return &v.x; }
    static const float* Of(const Vector3f& v) { return &v.x; }
};

template <> struct Components<Quaternionf>
{
    static constexpr int kCount = 4;
    static constexpr bool kStepTogether = true;
    static float* Of(Quaternionf& v) { return &v.x; }
    static const float* Of(const Quaternionf& v) { return &v.x; }
};

template <class T> T Zero()
{
    T value;
    float* out = Components<T>::Of(value);
    for (int i = 0; i < Components<T>::kCount; ++i)
        out[i] = 0.0f;
    return value;
}

// Only +infinity marks a step; −infinity is an ordinary (if useless) slope.
template <class T> void SteppedComponents(const T& outSlope, const T& inSlope, bool stepped[4])
{
    using C = Components<T>;
    const float* m1 = C::Of(outSlope);
    const float* m2 = C::Of(inSlope);
    bool any = false;
    for (int i = 0; i < C::kCount; ++i)
    {
        stepped[i] = m1[i] == kInfinity || m2[i] == kInfinity;
        any = any || stepped[i];
    }
    if (C::kStepTogether)
        for (int i = 0; i < C::kCount; ++i)
            stepped[i] = any;
}

template <class T> T EvaluateCache(const CurveSegmentCache<T>& cache, float time)
{
    using C = Components<T>;
    const float s = time - cache.time;
    const float* a = C::Of(cache.a);
    const float* b = C::Of(cache.b);
    const float* c = C::Of(cache.c);
    const float* d = C::Of(cache.d);
    T value;
    float* out = C::Of(value);
    for (int i = 0; i < C::kCount; ++i)
        out[i] = d[i] + s * (c[i] + s * (b[i] + s * a[i]));
    return value;
}

template <class T> void SetConstant(CurveSegmentCache<T>& cache, int index, float start, float end, const T& value)
{
    cache.index = index;
    cache.time = start;
    cache.timeEnd = end;
    cache.a = Zero<T>();
    cache.b = Zero<T>();
    cache.c = Zero<T>();
    cache.d = value;
}

template <class T> bool IsFiniteValue(const T& value)
{
    const float* v = Components<T>::Of(value);
    for (int i = 0; i < Components<T>::kCount; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}
} // namespace animationcurve

template <class T> void CurveSegmentCache<T>::Reset()
{
    index = 0;
    time = animationcurve::kInfinity;
    timeEnd = animationcurve::kInfinity;
    a = b = c = d = animationcurve::Zero<T>();
}

template <class T> int AnimationCurveTpl<T>::FindSegment(float time, int hint) const
{
    const int count = static_cast<int>(m_Curve.size());
    // A cache from before the keys were replaced may point past them.
    if (hint < 0 || hint >= count)
        hint = 0;

    if (time > m_Curve[hint].time)
    {
        for (int i = 0; i < 3; ++i)
            if (hint + i + 1 < count && time < m_Curve[hint + i + 1].time)
                return hint + i;
    }
    else
    {
        for (int i = 0; i < 3; ++i)
            if (hint - i >= 0 && time >= m_Curve[hint - i].time)
                return hint - i;
    }

    const Key* next =
        std::upper_bound(m_Curve.begin(), m_Curve.end(), time, [](float t, const Key& key) { return t < key.time; });
    return std::max(static_cast<int>(next - m_Curve.begin()) - 1, 0);
}

template <class T> void AnimationCurveTpl<T>::FillSegment(Cache& cache, int first, float timeOffset) const
{
    using C = animationcurve::Components<T>;
    const int last = std::min(first + 1, static_cast<int>(m_Curve.size()) - 1);
    const Key& k0 = m_Curve[first];
    const Key& k1 = m_Curve[last];

    cache.index = first;
    cache.time = k0.time + timeOffset;
    cache.timeEnd = k1.time + timeOffset;

    const float dx = std::max(k1.time - k0.time, animationcurve::kMinSegmentLength);
    bool stepped[4];
    animationcurve::SteppedComponents(k0.outSlope, k1.inSlope, stepped);

    const float* v0 = C::Of(k0.value);
    const float* v1 = C::Of(k1.value);
    const float* m1 = C::Of(k0.outSlope);
    const float* m2 = C::Of(k1.inSlope);
    float* a = C::Of(cache.a);
    float* b = C::Of(cache.b);
    float* c = C::Of(cache.c);
    float* d = C::Of(cache.d);
    for (int i = 0; i < C::kCount; ++i)
    {
        d[i] = v0[i];
        if (stepped[i])
        {
            a[i] = b[i] = c[i] = 0.0f;
            continue;
        }
        const float dy = v1[i] - v0[i];
        a[i] = (m1[i] * dx + m2[i] * dx - 2.0f * dy) / (dx * dx * dx);
        b[i] = (3.0f * dy - 2.0f * m1[i] * dx - m2[i] * dx) / (dx * dx);
        c[i] = m1[i];
    }
}

// The answers both cached evaluations give before filling a segment: a single key, a hit in the
// cache, or no keys at all.
template <class T> bool AnimationCurveTpl<T>::AnswerWithoutNewSegment(const Cache& cache, float time, T& value) const
{
    const size_t count = m_Curve.size();
    if (count == 1)
        value = m_Curve[0].value;
    else if (time >= cache.time && time < cache.timeEnd)
        value = animationcurve::EvaluateCache(cache, time);
    else if (count == 0)
        value = animationcurve::Zero<T>();
    else
        return false;
    return true;
}

template <class T> T AnimationCurveTpl<T>::EvaluateCurve(float time, Cache* cache)
{
    Cache& c = cache != nullptr ? *cache : m_EvaluationCache;
    T value;
    if (AnswerWithoutNewSegment(c, time, value))
        return value;
    const size_t count = m_Curve.size();

    const float t0 = m_Curve[0].time;
    const float t1 = m_Curve.back().time;
    if (!std::isfinite(t0) || !std::isfinite(t1))
        return animationcurve::Zero<T>();

    // Keys that all share one time have no length to repeat over.
    const float length = t1 - t0;
    const float repeated = length > 0.0f ? t0 + ((time - t0) - length * std::floor((time - t0) / length)) : t0;

    if (time >= t1)
    {
        if (m_PostInfinity == kCurveWrapRepeat)
        {
            const float inRange = std::min(std::max(t0, repeated), t1);
            FillSegment(c, FindSegment(inRange, c.index), time - inRange);
        }
        else if (m_PostInfinity == kCurveWrapClamp)
        {
            animationcurve::SetConstant(c, static_cast<int>(count) - 1, t1, animationcurve::kInfinity,
                                        m_Curve.back().value);
        }
        else
        {
            return EvaluateUncached(time);
        }
    }
    else if (time < t0)
    {
        if (m_PreInfinity == kCurveWrapRepeat)
            FillSegment(c, FindSegment(repeated, c.index), time - repeated);
        else if (m_PreInfinity == kCurveWrapClamp)
            animationcurve::SetConstant(c, 0, time - animationcurve::kClampLeadIn, t0, m_Curve[0].value);
        else
            return EvaluateUncached(time);
    }
    else
    {
        FillSegment(c, FindSegment(time, c.index), 0.0f);
    }
    return animationcurve::EvaluateCache(c, time);
}

template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float time, Cache* cache)
{
    Cache& c = cache != nullptr ? *cache : m_ClampCache;
    T value;
    if (AnswerWithoutNewSegment(c, time, value))
        return value;
    const size_t count = m_Curve.size();

    if (time > m_Curve.back().time)
        animationcurve::SetConstant(c, static_cast<int>(count) - 1, m_Curve.back().time, animationcurve::kInfinity,
                                    m_Curve.back().value);
    else if (time < m_Curve[0].time)
        animationcurve::SetConstant(c, 0, time - animationcurve::kClampLeadIn, m_Curve[0].time, m_Curve[0].value);
    else
        FillSegment(c, FindSegment(time, c.index), 0.0f);
    return animationcurve::EvaluateCache(c, time);
}

template <class T> T AnimationCurveTpl<T>::EvaluateUncached(float time) const
{
    using C = animationcurve::Components<T>;
    const size_t count = m_Curve.size();
    if (count == 0)
        return animationcurve::Zero<T>();
    if (count == 1)
        return m_Curve[0].value;

    time = WrapTime(time);
    const int first = FindSegment(time, m_EvaluationCache.index);
    const int last = std::min(first + 1, static_cast<int>(count) - 1);
    const Key& k0 = m_Curve[first];
    const Key& k1 = m_Curve[last];

    const float dx = k1.time - k0.time;
    const float u = dx != 0.0f ? (time - k0.time) / dx : 0.0f;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = 3.0f * u2 - 2.0f * u3;
    const float h11 = u3 - u2;

    bool stepped[4];
    animationcurve::SteppedComponents(k0.outSlope, k1.inSlope, stepped);
    const float* v0 = C::Of(k0.value);
    const float* v1 = C::Of(k1.value);
    const float* m1 = C::Of(k0.outSlope);
    const float* m2 = C::Of(k1.inSlope);
    T value;
    float* out = C::Of(value);
    for (int i = 0; i < C::kCount; ++i)
    {
        if (stepped[i] || dx == 0.0f)
            out[i] = v0[i];
        else
            out[i] = v0[i] * h00 + dx * m1[i] * h10 + dx * m2[i] * h11 + v1[i] * h01;
    }
    return value;
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return {animationcurve::kInfinity, -animationcurve::kInfinity};
    return {m_Curve[0].time, m_Curve.back().time};
}

template <class T> float AnimationCurveTpl<T>::WrapTime(float time) const
{
    if (m_Curve.empty())
        return time;
    const float t0 = m_Curve[0].time;
    const float t1 = m_Curve.back().time;
    int32_t mode;
    if (time < t0)
        mode = m_PreInfinity;
    else if (time > t1)
        mode = m_PostInfinity;
    else
        return time;

    if (mode == kCurveWrapClamp)
        return time < t0 ? t0 : t1;
    const float length = t1 - t0;
    if (!(length > 0.0f))
        return t0;
    if (mode == kCurveWrapRepeat)
        return t0 + ((time - t0) - length * std::floor((time - t0) / length));
    const float p = (time - t0) - 2.0f * length * std::floor((time - t0) / (2.0f * length)) - length;
    return t0 + (length - std::fabs(p));
}

template <class T> void AnimationCurveTpl<T>::ResetEvaluationCaches()
{
    m_EvaluationCache.Reset();
    m_ClampCache.Reset();
}

template <class T> int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    ResetEvaluationCaches();
    const Key* at =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time, [](const Key& k, float t) { return k.time < t; });
    if (at != m_Curve.end() && at->time == key.time)
        return -1;

    const size_t index = static_cast<size_t>(at - m_Curve.begin());
    const size_t oldSize = m_Curve.size();
    if (!m_Curve.resize(oldSize + 1))
        return -1;
    std::memmove(static_cast<void*>(m_Curve.data() + index + 1), m_Curve.data() + index,
                 (oldSize - index) * sizeof(Key));
    m_Curve[index] = key;
    return static_cast<int>(index);
}

template <class T> void AnimationCurveTpl<T>::RemoveKeys(size_t first, size_t end)
{
    ResetEvaluationCaches();
    const size_t count = m_Curve.size();
    end = std::min(end, count);
    if (first >= end)
        return;
    std::memmove(static_cast<void*>(m_Curve.data() + first), m_Curve.data() + end, (count - end) * sizeof(Key));
    m_Curve.resize(count - (end - first));
}

template <class T> void AnimationCurveTpl<T>::RemoveInvalidKeys()
{
    ResetEvaluationCaches();
    size_t kept = 0;
    for (size_t i = 0; i < m_Curve.size(); ++i)
    {
        const Key& key = m_Curve[i];
        if (std::isfinite(key.time) && animationcurve::IsFiniteValue(key.value))
            m_Curve[kept++] = key;
    }
    m_Curve.resize(kept);
}

template <class T> void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    using C = animationcurve::Components<T>;
    for (Key& key : m_Curve)
    {
        key.time *= factor;
        float* in = C::Of(key.inSlope);
        float* out = C::Of(key.outSlope);
        for (int i = 0; i < C::kCount; ++i)
        {
            in[i] /= factor;
            out[i] /= factor;
        }
    }
    ResetEvaluationCaches();
}

template <class T> void AnimationCurveTpl<T>::SetLinearTangents()
{
    using C = animationcurve::Components<T>;
    for (size_t i = 0; i + 1 < m_Curve.size(); ++i)
    {
        Key& k0 = m_Curve[i];
        Key& k1 = m_Curve[i + 1];
        const float* v0 = C::Of(k0.value);
        const float* v1 = C::Of(k1.value);
        float* out = C::Of(k0.outSlope);
        float* in = C::Of(k1.inSlope);
        for (int c = 0; c < C::kCount; ++c)
        {
            const float slope = (v0[c] - v1[c]) / (k0.time - k1.time);
            out[c] = slope;
            in[c] = slope;
        }
    }
    // The cached cubics were built from the old slopes.
    ResetEvaluationCaches();
}

template <class T> bool AnimationCurveTpl<T>::Assign(const Key* first, const Key* last)
{
    ResetEvaluationCaches();
    return m_Curve.assign(first, last);
}

template <class T> void AnimationCurveTpl<T>::SetPreInfinity(CurveWrapMode mode)
{
    m_PreInfinity = mode;
    ResetEvaluationCaches();
}

template <class T> void AnimationCurveTpl<T>::SetPostInfinity(CurveWrapMode mode)
{
    m_PostInfinity = mode;
    ResetEvaluationCaches();
}

void ScalarCurveRecord::Init(const ScalarCurveRecord& modeSource, float value)
{
    m_Scalar = value;
    m_Mode = modeSource.m_Mode;
    m_Curve = nullptr;
}

template struct CurveSegmentCache<float>;
template struct CurveSegmentCache<Vector3f>;
template struct CurveSegmentCache<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
