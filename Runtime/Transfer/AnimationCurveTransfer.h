#pragma once
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Transfer/TransferFunctions.h"

// The one stored form of every keyed curve, in every backend: "AnimationCurve" version 2 holding the
// keys ("Keyframe" version 2: time, value, inSlope, outSlope), then the two wrap modes and the
// rotation order, all compact; no alignment, every field being a multiple of 4 bytes. A stored key
// count is refused beyond the bytes that remain, as any stored array count is.

// Vector values are marked as vectors in the type tree so that tools show them in one line.
inline constexpr uint32_t kCurveVectorValueMetaFlag = 0x200000;

template <class T> struct SerializeTraits<KeyframeTpl<T>>
{
    static constexpr size_t kMinimumStoredSize = sizeof(KeyframeTpl<T>);
    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction> static void Transfer(KeyframeTpl<T>& key, TransferFunction& transfer)
    {
        constexpr uint32_t kValueFlags = std::is_same_v<T, float> ? kNoMetaFlags : kCurveVectorValueMetaFlag;
        transfer.SetFieldVersion(2);
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value", kValueFlags);
        transfer.Transfer(key.inSlope, "inSlope", kValueFlags);
        transfer.Transfer(key.outSlope, "outSlope", kValueFlags);
    }
};

template <class T> struct SerializeTraits<AnimationCurveTpl<T>>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction> static void Transfer(AnimationCurveTpl<T>& curve, TransferFunction& transfer)
    {
        // A curve holds no references.
        if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        {
            transfer.SetFieldVersion(2);
            transfer.Transfer(curve.m_Curve, "m_Curve", kMetaCompactForm);
            transfer.Transfer(curve.m_PreInfinity, "m_PreInfinity", kMetaCompactForm);
            transfer.Transfer(curve.m_PostInfinity, "m_PostInfinity", kMetaCompactForm);
            transfer.Transfer(curve.m_RotationOrder, "m_RotationOrder", kMetaCompactForm);
            if constexpr (std::is_same_v<TransferFunction, ReadTransfer> ||
                          std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                          std::is_same_v<TransferFunction, SafeReadTransfer>)
                curve.ResetEvaluationCaches();
        }
    }
};
