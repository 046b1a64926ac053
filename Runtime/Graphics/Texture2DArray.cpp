#include "Runtime/Graphics/Texture2DArray.h"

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
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord Texture2DArray::s_TypeRecord;

namespace
{
constexpr int64_t kMaxArrayBytes = int64_t(1) << 31;
// Far above any device's limit, and small enough that a stored size's chain cannot overflow.
constexpr int32_t kMaxStoredSide = 1 << 16;

// Zero passes: the range checks that follow refuse it with their own message.
bool IsArraySidePowerOfTwo(int32_t value)
{
    return value >= 0 && (uint32_t(value) & (uint32_t(value) - 1u)) == 0;
}

bool HasArraySupport()
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return caps != nullptr && caps->has2DArrayTextures;
}
} // namespace

void Texture2DArray::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Texture2DArray>(&Texture::s_TypeRecord, kClassID, "Texture2DArray", "", false));
}

Texture2DArray::Texture2DArray(MemLabel label, ObjectCreationMode creationMode) : LayeredTexture(label, creationMode) {}

bool Texture2DArray::InitTexture(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipmaps)
{
    const int instanceID = GetInstanceID();
    if (!HasArraySupport())
    {
        ErrorStringObject("Texture2DArray is not supported on this platform/GPU", instanceID);
        return false;
    }
    if (!IsArraySidePowerOfTwo(width) || !IsArraySidePowerOfTwo(height))
    {
        ErrorStringObject("Texture2DArray has non-power of two size", instanceID);
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject(FormatToString("Invalid texture format (%i) for Texture2DArray", int(format)).c_str(),
                          instanceID);
        return false;
    }
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (width < 1 || width > caps.maxTextureSize)
    {
        ErrorStringObject(FormatToString("Texture2DArray has out of range width (got %i max supported %i)", width,
                                         caps.maxTextureSize)
                              .c_str(),
                          instanceID);
        return false;
    }
    if (height < 1 || height > caps.maxTextureSize)
    {
        ErrorStringObject(FormatToString("Texture2DArray has out of range height (got %i max supported %i)", height,
                                         caps.maxTextureSize)
                              .c_str(),
                          instanceID);
        return false;
    }
    if (depth < 1 || depth > caps.maxTextureArraySlices)
    {
        ErrorStringObject(FormatToString("Texture2DArray has out of range depth (got %i max supported %i)", depth,
                                         caps.maxTextureArraySlices)
                              .c_str(),
                          instanceID);
        return false;
    }

    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipmaps ? ComputeMipCount(width, height, 1) : 1;
    const int64_t sliceSize = ComputeMipChainSize(width, height, format, m_MipCount);
    const int64_t total = sliceSize * depth;
    if (total >= kMaxArrayBytes)
    {
        ErrorStringObject("Texture2DArray is too large; only support up to 2GB sizes", instanceID);
        return false;
    }
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, size_t(total), kPixelAlignment));
    if (data == nullptr)
        return false;
    std::memset(data, 0xFF, size_t(total));
    ReplacePixelData(data, uint32_t(total));
    m_SliceSize = uint32_t(sliceSize);
    SetTexelSizeFromSize();
    return true;
}

void Texture2DArray::RebuildMipMap()
{
    if (m_MipCount == 1 || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed 2DArray textures is not supported", GetInstanceID());
        return;
    }
    for (int32_t slice = 0; slice < m_Depth; ++slice)
        BuildMipChain(m_Data + size_t(slice) * m_SliceSize, m_Width, m_Height, 1, m_Format, m_MipCount);
}

void Texture2DArray::UploadToGfxDevice()
{
    if (!HasArraySupport() || m_Data == nullptr || m_SliceSize == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.UploadTexture2DArray(m_TexID, m_Data, m_DataSize, m_SliceSize, m_Width, m_Height, m_Depth, m_Format,
                                m_MipCount, 0);
    TextureInstanceMap::Register(m_TexID, this);
    ApplySettings();
    device.SetTextureDebugLabel(m_TexID, GetName());
    m_Uploaded = true;
}

void Texture2DArray::FreePixelData()
{
    LayeredTexture::FreePixelData();
    m_SliceSize = 0;
}

uint8_t* Texture2DArray::AcceptStoredImageData(int32_t size, bool stored)
{
    FreePixelData();
    DeleteGpuTexture();
    if (!stored || size <= 0)
        return nullptr;
    // The sizes come from downloaded data: the bytes must be exactly depth whole level chains.
    const char* refusal = nullptr;
    int64_t sliceSize = 0;
    if (!IsValidTextureFormat(m_Format))
        refusal = "its format is not a texture format";
    else if (m_Width < 1 || m_Height < 1 || m_Width > kMaxStoredSide || m_Height > kMaxStoredSide || m_Depth < 1)
        refusal = "its sizes are out of range";
    else if (m_MipCount < 1 || m_MipCount > ComputeMipCount(m_Width, m_Height, 1))
        refusal = "its level count does not fit its size";
    else
    {
        sliceSize = ComputeMipChainSize(m_Width, m_Height, m_Format, m_MipCount);
        if (sliceSize <= 0 || size % sliceSize != 0 || size / sliceSize != m_Depth)
            refusal = "its byte count is not depth times the slice's level chain";
    }
    if (refusal != nullptr)
    {
        ErrorStringObject(
            FormatToString("The stored image data of Texture2DArray '%s' is refused: %s.", GetName(), refusal).c_str(),
            GetInstanceID());
        return nullptr;
    }
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, size_t(size), kPixelAlignment));
    if (data == nullptr)
        return nullptr;
    m_Data = data;
    m_DataSize = uint32_t(size);
    m_SliceSize = uint32_t(sliceSize);
    return m_Data;
}

template <class TransferFunction> void Texture2DArray::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_Width, "m_Width", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_Height, "m_Height", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_Depth, "m_Depth", kMetaStoredSizeNotEditable);
        int32_t format = m_Format;
        transfer.Transfer(format, "m_Format");
        m_Format = TextureFormat(format);
        transfer.Transfer(m_MipCount, "m_MipCount", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_DataSize, "m_DataSize", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Align();
        TransferImageData(transfer);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Texture2DArray)
