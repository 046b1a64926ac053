#pragma once
#include <algorithm>
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace texture2dtransferdetail
{
// The marker the stored form carries on the fields that describe the pixel buffer's sizes.
constexpr uint32_t kMetaBufferSizeField = 0x10;
// A plain texture stores one image and a cube six. Images of 0 × 0 take no bytes, so nothing else
// bounds the count, and every image costs a pass of the mip rebuild.
constexpr int32_t kMaxStoredImageCount = 6;

// The chain of the stored mip count, cut to the levels the size has.
int64_t ExpectedImageSize(int32_t width, int32_t height, int32_t format, int32_t mipCount);
} // namespace texture2dtransferdetail

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    using namespace texture2dtransferdetail;
    UnshareTextureData();
    NamedObject::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        constexpr bool kReads = kIsReadingTransfer<TransferFunction>;
        constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
        transfer.SetFieldVersion(kVersion);

        int32_t width = 0, height = 0, imageSize = 0, format = 0, mipCount = 1, imageCount = 0;
        if (!kReads && m_TexData != nullptr)
        {
            width = m_TexData->GetWidth();
            height = m_TexData->GetHeight();
            imageSize = m_TexData->GetImageSize();
            format = m_TexData->GetFormat();
            mipCount = m_TexData->GetMipCount();
            imageCount = m_TexData->GetImageCount();
        }
        transfer.Transfer(width, "m_Width", kMetaBufferSizeField);
        transfer.Transfer(height, "m_Height", kMetaBufferSizeField);
        transfer.Transfer(imageSize, "m_CompleteImageSize", kMetaBufferSizeField);
        transfer.Transfer(format, "m_TextureFormat", kMetaCompactForm);
        bool legacyMipMap = false;
        bool legacy = false;
        if constexpr (kSafeRead)
            legacy = transfer.IsStoredVersionAtMost(1);
        if (legacy)
        {
            transfer.Transfer(legacyMipMap, "m_MipMap");
            const bool sized = uint32_t(width) <= uint32_t(kMaxSize) && uint32_t(height) <= uint32_t(kMaxSize);
            mipCount = legacyMipMap && sized
                           ? ComputeMipCount(ComputeDeviceTextureSize(width, true, TextureFormat(format)),
                                             ComputeDeviceTextureSize(height, true, TextureFormat(format)), 1)
                           : 1;
        }
        else
            transfer.Transfer(mipCount, "m_MipCount", kMetaBufferSizeField);
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Align();
        transfer.Transfer(imageCount, "m_ImageCount", kMetaBufferSizeField);
        transfer.Transfer(m_TextureDimension, "m_TextureDimension", kMetaCompactForm);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_UsageMode, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");

        if constexpr (kReads)
        {
            int32_t byteCount = 0;
            transfer.TransferTypelessDataHeader("image data", byteCount);
            uint8_t* destination = AdoptStoredSizes(width, height, format, mipCount, imageSize, imageCount, byteCount);
            // Without a destination the binary reads step over the bytes.
            transfer.TransferTypelessData(size_t(std::max(byteCount, 0)), destination);
            if (destination != nullptr && (transfer.GetFlags() & kTransferOptionReadSwapped) != 0)
                SwapStoredPixels();
            transfer.TransferStreamingInfo("m_StreamData", m_StreamData);
            AdoptStreamData(byteCount);
        }
        else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        {
            // The pixel bytes carry the compact-form marker, which the plain typeless header does not set.
            transfer.OpenArrayField("image data", "TypelessData", nullptr, kMetaCompactForm);
            uint8_t element = 0;
            transfer.Transfer(element, "data");
            transfer.CloseArrayField();
            transfer.Align();
            transfer.TransferStreamingInfo("m_StreamData", m_StreamData);
        }
        else
        {
            int32_t byteCount = m_TexData != nullptr && m_TexData->GetDataSize() != 0 ? imageSize * imageCount : 0;
            transfer.TransferTypelessDataHeader("image data", byteCount);
            transfer.TransferTypelessData(size_t(byteCount), m_TexData != nullptr ? m_TexData->GetData() : nullptr);
            transfer.TransferStreamingInfo("m_StreamData", m_StreamData);
        }
    }
}
