#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Transfer/TransferCommon.h"

namespace kinetra
{
namespace math
{
// Tools show nodes marked so as one-line vectors.
inline constexpr uint32_t kVectorNodeMetaFlag = 0x200000;

// Three floats as blobs store them: 12 bytes, no padding.
struct float3
{
    float x = 0;
    float y = 0;
    float z = 0;

    static const char* GetTypeString() { return "float3"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

struct alignas(16) float4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// Translation (w 0), rotation quaternion and scale. Stored as 40 bytes: the translation and the scale
// keep only their first three components.
struct xform
{
    float4 t{0, 0, 0, 0};
    float4 q{0, 0, 0, 1};
    float4 s{1, 1, 1, 1};

    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferThree(transfer, t, "t");
        transfer.Transfer(q, "q", kVectorNodeMetaFlag);
        TransferThree(transfer, s, "s");
    }

private:
    template <class TransferFunction>
    static void TransferThree(TransferFunction& transfer, float4& value, const char* name)
    {
        float3 stored{value.x, value.y, value.z};
        transfer.Transfer(stored, name, kVectorNodeMetaFlag);
        value.x = stored.x;
        value.y = stored.y;
        value.z = stored.z;
    }
};

static_assert(sizeof(float3) == 12 && sizeof(float4) == 16 && sizeof(xform) == 48 && alignof(xform) == 16);
} // namespace math
} // namespace kinetra
