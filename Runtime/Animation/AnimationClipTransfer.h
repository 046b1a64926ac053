#pragma once
#include <type_traits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstantTransfer.h"

template <class TransferFunction> void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    constexpr bool kReads = std::is_same_v<TransferFunction, ReadTransfer> ||
                            std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                            std::is_same_v<TransferFunction, SafeReadTransfer>;
    std::vector<CompressedAnimationCurve> compressed;
    if (!m_Compressed)
    {
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kMetaCompactForm);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaCompactForm);
        return;
    }
    std::vector<RotationCurve> uncompressed;
    transfer.Transfer(uncompressed, "m_RotationCurves", kMetaCompactForm);
    if ((transfer.GetFlags() & kTransferSkipCompressedCurves) != 0)
        return;
    if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
        CompressRotationCurves(compressed);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaCompactForm);
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.DidCloseField())
            DecompressRotationCurves(compressed);
    }
    else if constexpr (kReads)
        DecompressRotationCurves(compressed);
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    // Editing tools keep these two to themselves.
    constexpr uint32_t kHiddenSettingMetaFlag = 0x10;
    constexpr bool kReads = std::is_same_v<TransferFunction, ReadTransfer> ||
                            std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                            std::is_same_v<TransferFunction, SafeReadTransfer>;
    transfer.SetFieldVersion(kVersion);
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Legacy, "m_Legacy");
    transfer.Transfer(m_Compressed, "m_Compressed", kHiddenSettingMetaFlag);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kHiddenSettingMetaFlag);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_EulerCurves, "m_EulerCurves", kMetaCompactForm);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kMetaCompactForm);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kMetaCompactForm);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kMetaCompactForm);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kMetaCompactForm);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(4) && !IsHumanMotion())
            RenameRootMotionCurves();
        if (transfer.IsStoredVersionAtMost(5))
        {
            // Absent, the clip was made for the legacy component.
            int32_t animationType = 1;
            transfer.Transfer(animationType, "m_AnimationType");
            m_Legacy = animationType == 1;
        }
    }
    kinetra::memory::ChainedAllocator* const previous = transfer.GetBlobAllocator();
    transfer.SetBlobAllocator(&m_ConstantAllocator);
    kinetra::TransferClipMuscleConstant(m_MuscleClip, "m_MuscleClip", "m_MuscleClipSize", m_MuscleClipSize, transfer);
    transfer.SetBlobAllocator(previous);
    if constexpr (kReads)
        DropBrokenConstant();
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kMetaCompactForm);
}
