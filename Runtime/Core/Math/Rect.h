#pragma once
#include <type_traits>

#include "Runtime/Core/Math/ValueTransfers.h"

// An axis-aligned rectangle from its corner (x, y) and its extent, serialized as "Rectf".
struct Rectf
{
    float x;
    float y;
    float width;
    float height;

    Rectf() = default;
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    friend constexpr bool operator==(const Rectf&, const Rectf&) = default;

    static constexpr int kVersion = 2;

    // The caller has opened the rect's field; these routines describe or read its components.
    template <TypeTreeTransferLike TransferFunction> void TransferTypeTree(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        TransferFloatTypeTree(transfer, "x", x, 0);
        TransferFloatTypeTree(transfer, "y", y, 0);
        TransferFloatTypeTree(transfer, "width", width, 0);
        TransferFloatTypeTree(transfer, "height", height, 0);
    }

    template <SafeReadTransferLike SafeRead> void TransferSafeRead(SafeRead& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        TransferSafeReadFloat(x, "x", transfer);
        TransferSafeReadFloat(y, "y", transfer);
        TransferSafeReadFloat(width, "width", transfer);
        TransferSafeReadFloat(height, "height", transfer);
    }
};

static_assert(std::is_standard_layout_v<Rectf> && sizeof(Rectf) == 16);
