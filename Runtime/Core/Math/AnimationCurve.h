#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Keyframe.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// What a curve does outside its key range.
enum CurveWrapMode : int32_t
{
    kCurveWrapPingPong = 0,
    kCurveWrapRepeat = 1,
    kCurveWrapClamp = 2,
};

// The cubic of one segment, shifted to a time window: within [time, timeEnd) the value is
// d + s·(c + s·(b + s·a)) with s = t − time. A reset cache starts at +infinity so nothing hits it.
template <class T> struct CurveSegmentCache
{
    int32_t index;
    float time;
    float timeEnd;
    T a;
    T b;
    T c;
    T d;

    CurveSegmentCache() { Reset(); }
    void Reset();
};

static_assert(std::is_standard_layout_v<CurveSegmentCache<float>> && sizeof(CurveSegmentCache<float>) == 28);
static_assert(offsetof(CurveSegmentCache<Vector3f>, d) == 48);
static_assert(offsetof(CurveSegmentCache<Quaternionf>, d) == 60);

// A keyframed curve of cubic Hermite segments. Evaluation keeps the last segment's cubic in a cache, so
// evaluating near the previous time is one polynomial; owners that share a curve pass their own cache.
// Keys stay sorted by time. Not synchronised: evaluating with the curve's own caches writes to them.
template <class T> class AnimationCurveTpl
{
public:
    using Key = KeyframeTpl<T>;
    using Cache = CurveSegmentCache<T>;
    // The rotation order a curve carries until its data says otherwise.
    static constexpr int32_t kDefaultRotationOrder = 4;

    AnimationCurveTpl() : m_Curve(kMemAnimation) {}

    // Full evaluation with the wrap modes; without a cache the curve's evaluation cache is used.
    T EvaluateCurve(float time, Cache* cache = nullptr);
    // Holds the first and last values outside the key range whatever the wrap modes; without a cache
    // the curve's clamp cache is used.
    T EvaluateClamp(float time, Cache* cache = nullptr);
    T EvaluateUncached(float time) const;

    // (first key time, last key time), or (+infinity, −infinity) without keys.
    std::pair<float, float> GetRange() const;
    float WrapTime(float time) const;

    void ResetEvaluationCaches();
    // The new key's index, or −1 when a key already has exactly this time (nothing is inserted then).
    int AddKey(const Key& key);
    // Removes keys [first, end); a range reaching past the last key is cut at it.
    void RemoveKeys(size_t first, size_t end);
    // Drops keys whose time or value is infinite or NaN.
    void RemoveInvalidKeys();
    // Stretches the curve in time; slopes shrink by the same factor so the shape is kept.
    void ScaleTime(float factor);
    // Points every segment's end slopes straight from one key to the next.
    void SetLinearTangents();

    // Replaces the keys, which must be sorted by time; false when the memory could not be had.
    bool Assign(const Key* first, const Key* last);
    const dynamic_array<Key>& GetKeys() const { return m_Curve; }
    size_t GetKeyCount() const { return m_Curve.size(); }
    const Key& GetKey(size_t index) const { return m_Curve[index]; }

    CurveWrapMode GetPreInfinity() const { return static_cast<CurveWrapMode>(m_PreInfinity); }
    CurveWrapMode GetPostInfinity() const { return static_cast<CurveWrapMode>(m_PostInfinity); }
    void SetPreInfinity(CurveWrapMode mode);
    void SetPostInfinity(CurveWrapMode mode);
    int32_t GetRotationOrder() const { return m_RotationOrder; }
    void SetRotationOrder(int32_t order) { m_RotationOrder = order; }

    const Cache& GetEvaluationCache() const { return m_EvaluationCache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

private:
    // The stored form (Runtime/Transfer/AnimationCurveTransfer.h) moves the fields as they are.
    template <class> friend struct SerializeTraits;

    bool AnswerWithoutNewSegment(const Cache& cache, float time, T& value) const;
    int FindSegment(float time, int hint) const;
    void FillSegment(Cache& cache, int first, float timeOffset) const;

    Cache m_EvaluationCache;
    Cache m_ClampCache;
    dynamic_array<Key> m_Curve;
    int32_t m_PreInfinity = kCurveWrapClamp;
    int32_t m_PostInfinity = kCurveWrapClamp;
    int32_t m_RotationOrder = kDefaultRotationOrder;
};

extern template struct CurveSegmentCache<float>;
extern template struct CurveSegmentCache<Vector3f>;
extern template struct CurveSegmentCache<Quaternionf>;
extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

// A value that is either a constant or read from a curve, as audio sources and particle modules hold it.
struct ScalarCurveRecord
{
    float m_Scalar;
    int32_t m_Mode;
    AnimationCurve* m_Curve;

    // Takes the constant and the source's mode; no curve.
    void Init(const ScalarCurveRecord& modeSource, float value);
};
