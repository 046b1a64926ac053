#include "Runtime/Graphics/Texture3D.h"

#include <cstring>
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LayeredTextureTransfer.h"
#include "Runtime/Graphics/StoredTextureMetaFlags.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord Texture3D::s_TypeRecord;

namespace
{
constexpr int64_t kMaxVolumeBytes = int64_t(1) << 31;

// Zero passes: the range check that follows refuses it with its own message.
bool IsVolumeSidePowerOfTwo(int32_t value)
{
    return value >= 0 && (uint32_t(value) & (uint32_t(value) - 1u)) == 0;
}

bool InVolumeRange(int32_t side)
{
    return side >= 1 && side <= Texture3D::kMaxSize;
}

// Formats a volume can be laid out in: valid, uncompressed and with a fixed pixel size.
bool IsVolumeFormat(TextureFormat format)
{
    return IsValidTextureFormat(format) && !IsCompressedTextureFormat(format) && GetBytesPerPixel(format) > 0;
}

bool HasVolumeSupport()
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return caps != nullptr && caps->has3DTextures;
}
} // namespace

void Texture3D::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Texture3D>(&Texture::s_TypeRecord, kClassID, "Texture3D", "", false));
}

Texture3D::Texture3D(MemLabel label, ObjectCreationMode creationMode) : LayeredTexture(label, creationMode) {}

bool Texture3D::InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps)
{
    const int instanceID = GetInstanceID();
    if (!IsVolumeSidePowerOfTwo(width) || !IsVolumeSidePowerOfTwo(height) || !IsVolumeSidePowerOfTwo(depth))
    {
        ErrorStringObject(
            FormatToString("Texture3D has non-power of two size (%dx%dx%d)", width, height, depth).c_str(), instanceID);
        return false;
    }
    // A format without a fixed pixel size has no volume layout: its data would have no bytes.
    if (!IsValidTextureFormat(format) || (!IsCompressedTextureFormat(format) && GetBytesPerPixel(format) == 0))
    {
        ErrorStringObject(FormatToString("Invalid texture format (%d) for Texture3D", int(format)).c_str(), instanceID);
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject(
            FormatToString("Texture3D does not support compressed formats (format %d)", int(format)).c_str(),
            instanceID);
        return false;
    }
    // A side of 0 has no pixels: its level count would be a logarithm of 0.
    if (!InVolumeRange(width) || !InVolumeRange(height) || !InVolumeRange(depth))
    {
        ErrorStringObject(FormatToString("Texture3D has out of range width / height / depth (%dx%dx%d, max allowed %d)",
                                         width, height, depth, kMaxSize)
                              .c_str(),
                          instanceID);
        return false;
    }

    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipmaps ? ComputeMipCount(width, height, depth) : 1;
    const int64_t dataSize = ComputeVolumeMipChainSize(width, height, depth, format, m_MipCount);
    if (dataSize >= kMaxVolumeBytes)
    {
        ErrorStringObject(
            FormatToString("Texture3D (%dx%dx%d) is too large, currently up to 2GB is allowed", width, height, depth)
                .c_str(),
            instanceID);
        return false;
    }
    const size_t allocation = size_t(dataSize) + size_t(GetBytesPerPixel(format));
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, allocation, kPixelAlignment));
    if (data == nullptr)
        return false;
    std::memset(data, 0xCD, allocation);
    ReplacePixelData(data, uint32_t(dataSize));
    SetTexelSizeFromSize();
    return true;
}

void Texture3D::RebuildMipMap()
{
    if (m_MipCount == 1 || m_Data == nullptr)
        return;
    RebuildLayerMipChains(1, m_DataSize, m_Height, m_Depth,
                          "Rebuilding mipmaps of compressed textures is not supported");
}

// Without pixels (a texture that is not readable after its upload) there is nothing to send.
void Texture3D::UploadToGfxDevice()
{
    if (!HasVolumeSupport() || m_Data == nullptr || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.UploadTexture3D(m_TexID, {m_Data, uint64_t(m_DataSize)}, m_Width, m_Height, m_Depth, m_Format, m_MipCount,
                           0);
    FinishUpload(device);
    if (!m_IsReadable)
        FreePixelData();
}

uint8_t* Texture3D::AcceptStoredImageData(int32_t size, bool stored)
{
    FreePixelData();
    DeleteGpuTexture();
    if (!stored || size <= 0)
        return nullptr;
    // The sizes come from downloaded data: the bytes must be exactly the volume's level chain.
    const char* refusal = nullptr;
    if (!IsVolumeFormat(m_Format))
        refusal = "its format is not an uncompressed texture format";
    else if (!InVolumeRange(m_Width) || !InVolumeRange(m_Height) || !InVolumeRange(m_Depth))
        refusal = "its sizes are out of range";
    else if (m_MipCount < 1 || m_MipCount > ComputeMipCount(m_Width, m_Height, m_Depth))
        refusal = "its level count does not fit its size";
    else if (ComputeVolumeMipChainSize(m_Width, m_Height, m_Depth, m_Format, m_MipCount) != size)
        refusal = "its byte count is not the volume's level chain";
    return TakeStoredImageData(size, refusal, size_t(GetBytesPerPixel(m_Format)));
}

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.SetFieldVersion(kVersion);
        transfer.Transfer(m_Width, "m_Width", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_Height, "m_Height", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_Depth, "m_Depth", kMetaStoredSizeNotEditable);
        int32_t format = m_Format;
        transfer.Transfer(format, "m_Format");
        m_Format = TextureFormat(format);
        bool legacyMipFlag = false;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            legacyMipFlag = transfer.IsStoredVersionAtMost(1);
        if (legacyMipFlag)
        {
            bool mipMap = false;
            transfer.Transfer(mipMap, "m_MipMap");
            m_MipCount = mipMap ? ComputeMipCount(m_Width, m_Height, m_Depth) : 1;
        }
        else
        {
            transfer.Transfer(m_MipCount, "m_MipCount", kMetaStoredSizeNotEditable);
            transfer.Align();
        }
        transfer.Transfer(m_DataSize, "m_DataSize", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Align();
        TransferImageData(transfer);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Texture3D)
