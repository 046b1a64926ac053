#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/RotationCurve.h"
#include "Runtime/Transfer/AnimationCurveTransfer.h"

// The curve families of an animation clip in their stored forms.

// The script asset a curve's property belongs to, if any; one instance id in memory.
struct ClipScriptReference
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<PravixScript>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

template <> struct SerializeTraits<RotationCurve>
{
    static constexpr size_t kMinimumStoredSize = 20;
    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction> static void Transfer(RotationCurve& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.curve, "curve");
        transfer.Transfer(value.path, "path");
    }
};

// Euler-angle, position or scale keys of the transform at path.
struct Vector3Curve
{
    AnimationCurveVec3 curve;
    EngineString path;

    static constexpr size_t kMinimumStoredSize = 20;
    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

// Keys of one float property of a component (classID) at path.
struct FloatCurve
{
    AnimationCurve curve;
    EngineString attribute;
    EngineString path;
    int32_t classID = 0;
    ClipScriptReference script;

    static constexpr size_t kMinimumStoredSize = 40;
    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", kMetaCompactForm);
    }
};

struct PPtrKeyframe
{
    float time = 0;
    PPtr<Object> value;

    static constexpr size_t kMinimumStoredSize = 16;
    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", kMetaCompactForm);
    }
};

// Object references a property takes over time.
struct PPtrCurve
{
    dynamic_array<PPtrKeyframe> curve{kMemAnimation};
    EngineString attribute;
    EngineString path;
    int32_t classID = 0;
    ClipScriptReference script;

    static constexpr size_t kMinimumStoredSize = 28;
    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", kMetaCompactForm);
    }
};
