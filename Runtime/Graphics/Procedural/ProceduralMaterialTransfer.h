#pragma once
#include <type_traits>

#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Shaders/MaterialTransfer.h"

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    constexpr bool kRemap = std::is_same_v<TransferFunction, PPtrRemapVisitor>;
    constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
    Material::Transfer(transfer);
    if constexpr (kRemap)
    {
        for (PPtr<ProceduralTexture>& texture : m_Textures)
            transfer.Transfer(texture, "data");
        PPtr<SubstanceArchive> package(m_SubstancePackage);
        transfer.Transfer(package, "m_SubstancePackage");
        m_SubstancePackage = package.GetInstanceID();
        for (SubstanceInput& input : m_Data.inputs)
            transfer.Transfer(input.value.texture, "texture");
    }
    else
    {
        bool sizeFromMaximum = false;
        if constexpr (kSafeRead)
        {
            // Older data kept one square size.
            if (transfer.IsStoredVersionAtMost(2))
            {
                sizeFromMaximum = true;
                int32_t maximumSize = m_Width;
                transfer.Transfer(maximumSize, "m_MaximumSize");
                if (transfer.DidCloseField())
                    m_Width = m_Height = maximumSize;
            }
        }
        if (!sizeFromMaximum)
        {
            transfer.Transfer(m_Width, "m_Width");
            transfer.Transfer(m_Height, "m_Height");
        }
        transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
        if constexpr (kSafeRead)
        {
            if (!transfer.DidCloseField())
                m_GenerateMipmaps = true;
        }
        transfer.Align();
        transfer.Transfer(m_Textures, "m_Textures");

        transfer.Transfer(m_Data.flags, "m_Flags");
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            // What older data said with bit 0x1; a stored loading behaviour replaces it.
            m_Data.loadingBehavior = (m_Data.flags & kSubstanceFlagLegacyGenerateAtLoad) != 0
                                         ? kProceduralLoadingGenerate
                                         : kProceduralLoadingNothing;
            m_Data.flags &= ~uint32_t(kSubstanceFlagLegacyGenerateAtLoad | kSubstanceFlagCacheDisabled);
        }
        else
        {
            // The cache is off only until the next load.
            m_Data.flags &= ~uint32_t(kSubstanceFlagCacheDisabled);
        }
        transfer.Transfer(m_Data.loadingBehavior, "m_LoadingBehavior");
        PPtr<SubstanceArchive> package(m_SubstancePackage);
        transfer.Transfer(package, "m_SubstancePackage");
        m_SubstancePackage = package.GetInstanceID();
        transfer.Transfer(m_Data.inputs, "m_Inputs");
        transfer.Transfer(m_Data.prototypeName, "m_PrototypeName");
    }
    if (m_Data.prototypeName.empty())
        m_Data.prototypeName = GetName();
    if constexpr (!kRemap)
    {
        transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
        transfer.Transfer(m_Data.hash, "m_Hash");
    }
}
