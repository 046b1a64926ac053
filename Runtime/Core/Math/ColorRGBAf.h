#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/ValueTransfers.h"

// A float colour, serialized as "ColorRGBA". Components are nominally 0..1 but are stored as they
// are, out-of-range values included.
struct ColorRGBAf
{
    float r;
    float g;
    float b;
    float a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}

    friend constexpr bool operator==(const ColorRGBAf&, const ColorRGBAf&) = default;

    static constexpr std::uint32_t kNodeMetaFlag = 0x200000;
    static constexpr std::uint32_t kComponentMetaFlag = 0x1;

    // The caller has opened the colour's field; these routines describe or move its components.
    template <TypeTreeTransferLike TransferFunction> void TransferTypeTree(TransferFunction& transfer)
    {
        transfer.GetCursor().Node().m_MetaFlag |= kNodeMetaFlag;
        TransferFloatTypeTree(transfer, "r", r, kComponentMetaFlag);
        TransferFloatTypeTree(transfer, "g", g, kComponentMetaFlag);
        TransferFloatTypeTree(transfer, "b", b, kComponentMetaFlag);
        TransferFloatTypeTree(transfer, "a", a, kComponentMetaFlag);
    }

    template <BlockCacheReaderLike Reader> void TransferRead(Reader& reader)
    {
        ReadCachedFloat(reader, r);
        ReadCachedFloat(reader, g);
        ReadCachedFloat(reader, b);
        ReadCachedFloat(reader, a);
    }

    template <BlockCacheReaderLike Reader> void TransferReadSwapped(Reader& reader)
    {
        ReadCachedFloatSwapped(reader, r);
        ReadCachedFloatSwapped(reader, g);
        ReadCachedFloatSwapped(reader, b);
        ReadCachedFloatSwapped(reader, a);
    }

    template <BlockCacheWriterLike Writer> void TransferWrite(Writer& writer) const
    {
        WriteCachedFloat(writer, r);
        WriteCachedFloat(writer, g);
        WriteCachedFloat(writer, b);
        WriteCachedFloat(writer, a);
    }

    template <SafeReadTransferLike SafeRead> void TransferSafeRead(SafeRead& transfer)
    {
        TransferSafeReadFloat(r, "r", transfer);
        TransferSafeReadFloat(g, "g", transfer);
        TransferSafeReadFloat(b, "b", transfer);
        TransferSafeReadFloat(a, "a", transfer);
    }
};

static_assert(std::is_standard_layout_v<ColorRGBAf> && sizeof(ColorRGBAf) == 16);
