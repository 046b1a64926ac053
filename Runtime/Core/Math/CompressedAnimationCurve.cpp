#include "Runtime/Core/Math/CompressedAnimationCurve.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
using QuaternionKey = KeyframeTpl<Quaternionf>;

bool SameSlope(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void StoreSlope(float* destination, const Quaternionf& slope)
{
    destination[0] = slope.x;
    destination[1] = slope.y;
    destination[2] = slope.z;
    destination[3] = slope.w;
}

Quaternionf LoadSlope(const float* source)
{
    return Quaternionf(source[0], source[1], source[2], source[3]);
}
} // namespace

void CompressedAnimationCurve::CompressTimes(PackedIntVector& times, const QuaternionKey* keys, uint32_t count)
{
    float earliest = 0;
    for (uint32_t k = 0; k < count; k++)
        earliest = std::min(earliest, keys[k].time);
    dynamic_array<uint32_t> deltas(kMemTempAlloc);
    deltas.resize(count);
    uint32_t previous = 0;
    for (uint32_t k = 0; k < count; k++)
    {
        // Hundredths beyond 32 bits cannot be stored; they keep the largest count.
        const float hundredths = (keys[k].time - earliest) * 100.0f;
        const uint32_t q =
            hundredths >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(std::max(hundredths, 0.0f));
        deltas[k] = q - previous;
        previous = q;
    }
    PackedBitVector::PackInts(times, deltas.data(), count);
}

bool CompressedAnimationCurve::DecompressTimes(const PackedIntVector& times, dynamic_array<QuaternionKey>& keys)
{
    dynamic_array<uint32_t> deltas(kMemTempAlloc);
    if (!PackedBitVector::HoldsItems(times.m_Data, times.m_NumItems, times.m_BitSize) ||
        !deltas.resize(times.m_NumItems) || !keys.resize(times.m_NumItems))
        return false;
    PackedBitVector::UnpackInts(times, deltas.data());
    uint32_t sum = 0;
    for (uint32_t k = 0; k < times.m_NumItems; k++)
    {
        sum += deltas[k];
        keys[k].time = static_cast<float>(sum * 0.01);
    }
    return true;
}

void CompressedAnimationCurve::CompressQuatCurve(CompressedAnimationCurve& compressed, const RotationCurve& curve)
{
    const dynamic_array<QuaternionKey>& keys = curve.curve.GetKeys();
    const uint32_t count = static_cast<uint32_t>(keys.size());
    CompressTimes(compressed.m_Times, keys.data(), count);

    dynamic_array<Quaternionf> values(kMemTempAlloc);
    values.resize(count);
    dynamic_array<float> slopes(kMemTempAlloc);
    slopes.resize(static_cast<size_t>(count) * 8);
    bool slopesAgree = true;
    for (uint32_t k = 0; k < count; k++)
    {
        values[k] = keys[k].value;
        StoreSlope(&slopes[4 * k], keys[k].inSlope);
        StoreSlope(&slopes[4 * (count + k)], keys[k].outSlope);
        slopesAgree = slopesAgree && SameSlope(keys[k].inSlope, keys[k].outSlope);
    }
    PackedBitVector::PackQuaternions(compressed.m_Values, values.data(), count);
    const uint32_t slopeItems = (slopesAgree ? 4 : 8) * count;
    PackedBitVector::PackFloats(compressed.m_Slopes, slopes.data(), 1, sizeof(float), slopeItems, kSlopeBitSize, false);

    compressed.m_PreInfinity = curve.curve.GetPreInfinity();
    compressed.m_PostInfinity = curve.curve.GetPostInfinity();
    compressed.m_Path = curve.path;
}

bool CompressedAnimationCurve::DecompressQuatCurve(const CompressedAnimationCurve& compressed, RotationCurve& curve)
{
    dynamic_array<QuaternionKey> keys(kMemTempAlloc);
    dynamic_array<Quaternionf> values(kMemTempAlloc);
    dynamic_array<float> slopes(kMemTempAlloc);
    const uint64_t count = compressed.m_Values.m_NumItems;
    const uint64_t slopeItems = compressed.m_Slopes.m_NumItems;
    // The counts agree and the values' bytes back them before anything is sized by them: zero-bit times
    // and slopes hold any count in no bytes.
    const bool agree =
        compressed.m_Times.m_NumItems == count && PackedBitVector::HoldsQuaternions(compressed.m_Values) &&
        (slopeItems == 4 * count || slopeItems == 8 * count) && DecompressTimes(compressed.m_Times, keys) &&
        values.resize(count) && PackedBitVector::UnpackQuaternions(compressed.m_Values, values.data()) &&
        slopes.resize(slopeItems) &&
        PackedBitVector::UnpackFloats(compressed.m_Slopes, slopes.data(), 1, sizeof(float), 0,
                                      PackedBitVector::kAllChunks);
    if (!agree)
    {
        ErrorString("Compressed rotation curve is corrupt: its times, values and slopes disagree");
        return false;
    }

    const bool bothSlopes = slopeItems == 8 * count;
    for (size_t k = 0; k < count; k++)
    {
        keys[k].value = values[k];
        keys[k].inSlope = LoadSlope(&slopes[4 * k]);
        keys[k].outSlope = bothSlopes ? LoadSlope(&slopes[4 * (count + k)]) : keys[k].inSlope;
    }
    curve.curve.Assign(keys.begin(), keys.end());
    curve.curve.SetPreInfinity(static_cast<CurveWrapMode>(compressed.m_PreInfinity));
    curve.curve.SetPostInfinity(static_cast<CurveWrapMode>(compressed.m_PostInfinity));
    curve.path = compressed.m_Path;
    return true;
}
