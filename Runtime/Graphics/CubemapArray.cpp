#include "Runtime/Graphics/CubemapArray.h"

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

ClassTypeRecord CubemapArray::s_TypeRecord;

namespace
{
constexpr int64_t kMaxCubeArrayBytes = int64_t(1) << 31;
// Far above any device's limit, and small enough that a stored width's chain cannot overflow.
constexpr int32_t kMaxStoredWidth = 1 << 16;

bool HasCubeArraySupport()
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return caps != nullptr && caps->hasCubemapArrays;
}

// Zero passes: the range checks that follow refuse it with their own message.
bool IsCubeSidePowerOfTwo(int32_t value)
{
    return value >= 0 && (uint32_t(value) & (uint32_t(value) - 1u)) == 0;
}
} // namespace

void CubemapArray::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<CubemapArray>(&Texture::s_TypeRecord, kClassID, "CubemapArray", "", false));
}

CubemapArray::CubemapArray(MemLabel label, ObjectCreationMode creationMode) : LayeredTexture(label, creationMode) {}

bool CubemapArray::InitTexture(int32_t width, int32_t height, int32_t count, TextureFormat format, bool mipmaps)
{
    const int instanceID = GetInstanceID();
    if (!HasCubeArraySupport())
    {
        ErrorStringObject("TextureCubeArray is not supported on this platform/GPU", instanceID);
        return false;
    }
    if (!IsCubeSidePowerOfTwo(width) || !IsCubeSidePowerOfTwo(height))
    {
        ErrorStringObject("TextureCubeArray has non-power of two size", instanceID);
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject(FormatToString("Invalid texture format (%i) for TextureCubeArray", int(format)).c_str(),
                          instanceID);
        return false;
    }
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (width < 1 || width > caps.maxCubemapSize)
    {
        ErrorStringObject(FormatToString("TextureCubeArray has out of range width (got %i max supported %i)", width,
                                         caps.maxCubemapSize)
                              .c_str(),
                          instanceID);
        return false;
    }
    if (height < 1 || height > caps.maxCubemapSize)
    {
        ErrorStringObject(FormatToString("TextureCubeArray has out of range height (got %i max supported %i)", height,
                                         caps.maxCubemapSize)
                              .c_str(),
                          instanceID);
        return false;
    }
    if (count < 1 || int64_t(count) * kFaceCount > caps.maxTextureArraySlices)
    {
        ErrorStringObject(FormatToString("TextureCubeArray has out of range cubemap count (got %i max supported %i)",
                                         count, caps.maxTextureArraySlices / kFaceCount)
                              .c_str(),
                          instanceID);
        return false;
    }

    // Faces are width x width: the height only has to pass the checks.
    const int32_t mipCount = mipmaps ? ComputeMipCount(width, width, 1) : 1;
    const int64_t faceSize = ComputeMipChainSize(width, width, format, mipCount);
    const int64_t total = faceSize * count * kFaceCount;
    if (total >= kMaxCubeArrayBytes)
    {
        ErrorStringObject("TextureCubeArray is too large; only support up to 2GB sizes", instanceID);
        return false;
    }
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, size_t(total), kPixelAlignment));
    if (data == nullptr)
        return false;
    std::memset(data, 0xFF, size_t(total));
    ReplacePixelData(data, uint32_t(total));
    CommitSizes({width, count, format, mipCount});
    m_FaceSize = uint32_t(faceSize);
    return true;
}

void CubemapArray::CommitSizes(const StoredSizes& sizes)
{
    m_Width = m_Height = sizes.width;
    m_Depth = sizes.count;
    m_Format = TextureFormat(sizes.format);
    m_MipCount = sizes.mipCount;
    if (m_Width > 0)
        SetTexelSizeFromSize();
}

bool CubemapArray::HoldsWholeFaces() const
{
    if (m_Data == nullptr || m_FaceSize == 0 || m_Depth < 1 || m_Width < 1)
        return false;
    return uint64_t(m_DataSize) == uint64_t(m_FaceSize) * uint64_t(m_Depth) * kFaceCount &&
           int64_t(m_FaceSize) >= ComputeImageSize(m_Width, m_Width, m_Format);
}

void CubemapArray::RebuildMipMap()
{
    if (m_MipCount == 1 || !HoldsWholeFaces())
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed CubemapArray textures is not supported", GetInstanceID());
        return;
    }
    for (int32_t face = 0; face < m_Depth * kFaceCount; ++face)
        BuildMipChain(m_Data + size_t(face) * m_FaceSize, m_Width, m_Width, 1, m_Format, m_MipCount);
}

void CubemapArray::UploadToGfxDevice()
{
    if (!HasCubeArraySupport() || !HoldsWholeFaces() || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.UploadTextureCubeArray(m_TexID, m_Data, m_DataSize, m_FaceSize, m_Width, m_Depth, m_Format, m_MipCount, 0);
    TextureInstanceMap::Register(m_TexID, this);
    ApplySettings();
    device.SetTextureDebugLabel(m_TexID, GetName());
    m_Uploaded = true;
}

bool CubemapArray::ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const
{
    return HoldsWholeFaces() && LayeredTexture::ExtractImage(destination, filter, pickLevel, image);
}

void CubemapArray::FreePixelData()
{
    LayeredTexture::FreePixelData();
    m_FaceSize = 0;
}

uint8_t* CubemapArray::AcceptStoredImageData(int32_t size, bool stored)
{
    const StoredSizes& sizes = m_Stored;
    if (!stored || size <= 0)
    {
        FreePixelData();
        DeleteGpuTexture();
        CommitSizes(sizes);
        return nullptr;
    }
    // The sizes come from downloaded data: the bytes must be exactly count x 6 whole level chains.
    const char* refusal = nullptr;
    int64_t faceSize = 0;
    if (!IsValidTextureFormat(TextureFormat(sizes.format)))
        refusal = "its format is not a texture format";
    else if (sizes.width < 1 || sizes.width > kMaxStoredWidth || sizes.count < 1)
        refusal = "its width or cubemap count is out of range";
    else if (sizes.mipCount < 1 || sizes.mipCount > ComputeMipCount(sizes.width, sizes.width, 1))
        refusal = "its level count does not fit its width";
    else
    {
        faceSize = ComputeMipChainSize(sizes.width, sizes.width, TextureFormat(sizes.format), sizes.mipCount);
        if (faceSize <= 0 || int64_t(size) != faceSize * sizes.count * kFaceCount)
            refusal = "its byte count is not the cubemap count times six faces' level chains";
    }
    if (refusal != nullptr)
    {
        ErrorStringObject(
            FormatToString("The stored image data of CubemapArray '%s' is refused: %s.", GetName(), refusal).c_str(),
            GetInstanceID());
        return nullptr;
    }
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, size_t(size), kPixelAlignment));
    if (data == nullptr)
        return nullptr;
    ReplacePixelData(data, uint32_t(size));
    CommitSizes(sizes);
    m_FaceSize = uint32_t(faceSize);
    return m_Data;
}

template <class TransferFunction> void CubemapArray::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        StoredSizes sizes{m_Width, m_Depth, int32_t(m_Format), m_MipCount};
        uint32_t dataSize = m_DataSize;
        transfer.Transfer(sizes.width, "m_Width", kMetaStoredSizeNotEditable);
        transfer.Transfer(sizes.count, "m_CubemapCount", kMetaStoredSizeNotEditable);
        transfer.Transfer(sizes.format, "m_Format");
        transfer.Transfer(sizes.mipCount, "m_MipCount", kMetaStoredSizeNotEditable);
        // The bytes that follow give the size a read takes.
        transfer.Transfer(dataSize, "m_DataSize", kMetaStoredSizeNotEditable);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Align();
        m_Stored = sizes;
        TransferImageData(transfer);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(CubemapArray)
