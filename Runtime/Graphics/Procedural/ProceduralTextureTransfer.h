#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Core/Math/ValueTransfers.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"

namespace proceduraltexturetransfer
{
inline uint64_t JoinUIDs(const SubstanceUIDPair& pair)
{
    return uint64_t(pair.linked) | uint64_t(pair.package) << 32;
}

inline SubstanceUIDPair SplitUIDs(uint64_t value)
{
    return SubstanceUIDPair{uint32_t(value), uint32_t(value >> 32)};
}

// A UID pair stored as one UInt64, the linked UID in its low half.
template <class TransferFunction>
void TransferUIDPair(TransferFunction& transfer, SubstanceUIDPair& pair, const char* name)
{
    uint64_t joined = JoinUIDs(pair);
    transfer.Transfer(joined, name);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        pair = SplitUIDs(joined);
}
} // namespace proceduraltexturetransfer

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    using namespace proceduraltexturetransfer;
    NamedObject::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.VisitReference(m_SubstanceMaterial, transfer.GetCurrentMetaFlags());
    }
    else
    {
        PPtr<ProceduralMaterial> material(m_SubstanceMaterial);
        transfer.Transfer(material, "m_SubstanceMaterial");
        m_SubstanceMaterial = material.GetInstanceID();
        TransferUIDPair(transfer, m_Output.outputUID, "m_SubstanceTextureUID");
        transfer.Transfer(m_Output.outputType, "Type");
        transfer.Transfer(m_Output.alphaSource, "AlphaSource");
        TransferUIDPair(transfer, m_Output.alphaSourceUID, "m_AlphaSourceUID");
        transfer.Transfer(m_Output.alphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
        transfer.Transfer(m_Output.alphaSourceIsInverted, "m_AlphaSourceIsInverted");
        transfer.Align();
        transfer.Transfer(m_Output.mipmaps, "m_Mipmaps");
    }
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(m_Output.format, "Format");
    // Formats 0-3 only; anything else, negative values too, is format 0.
    if (static_cast<uint32_t>(m_Output.format) >= 4)
        m_Output.format = 0;
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        TransferAlignedByteArray(transfer, m_BakedData, "m_BakedData", 0);
        transfer.Transfer(m_BakedParameters, "m_BakedParameters");
        transfer.Transfer(m_TextureParameters, "m_TextureParameters");
        transfer.Transfer(m_UsageMode, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    }
}
