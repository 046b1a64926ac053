#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/PackedBitVector.h"
#include "Runtime/Core/Math/RotationCurve.h"

// A rotation curve in its compressed stored form: key times in hundredths of a second, delta-coded;
// one 32-bit quaternion per key; slopes in 6 bits each, in-slopes only when every key's slopes agree.
struct CompressedAnimationCurve
{
    static constexpr int kSlopeBitSize = 6;
    // The path's length, the three empty vectors and the two wrap modes.
    static constexpr size_t kMinimumStoredSize = 52;

    PackedIntVector m_Times{kMemAnimation};
    PackedQuatVector m_Values{kMemAnimation};
    PackedFloatVector m_Slopes{kMemAnimation};
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    EngineString m_Path;

    static void CompressQuatCurve(CompressedAnimationCurve& compressed, const RotationCurve& curve);
    // Rebuilds the keys, modes and path. Times, quaternions and slopes that disagree on the key count
    // are reported and leave the curve as it was; the answer is false then.
    static bool DecompressQuatCurve(const CompressedAnimationCurve& compressed, RotationCurve& curve);

    static void CompressTimes(PackedIntVector& times, const KeyframeTpl<Quaternionf>* keys, uint32_t count);
    // Resizes the keys to the stored count and sets their times; false, keys untouched, when the stored
    // times are malformed.
    static bool DecompressTimes(const PackedIntVector& times, dynamic_array<KeyframeTpl<Quaternionf>>& keys);

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
