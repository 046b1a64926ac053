#include "Runtime/Graphics/CubemapArray.h"

#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LayeredTextureTransfer.h"
#include "Runtime/Graphics/StoredTextureMetaFlags.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord CubemapArray::s_TypeRecord;

namespace
{
// Far above any device's limit, and small enough that a stored width's chain cannot overflow.
constexpr int32_t kMaxStoredWidth = 1 << 16;

bool HasCubeArraySupport()
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return caps != nullptr && caps->hasCubemapArrays;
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
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const bool supported = HasCubeArraySupport();
    const ArrayLimits limits{.name = "TextureCubeArray",
                             .countName = "cubemap count",
                             .supported = supported,
                             .maxSide = supported ? caps->maxCubemapSize : 0,
                             .maxCount = supported ? caps->maxTextureArraySlices / kFaceCount : 0,
                             .layersPerElement = kFaceCount,
                             .squareLayers = true};
    const int64_t faceSize = InitArrayLayers(limits, width, height, count, format, mipmaps);
    if (faceSize == 0)
        return false;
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
    RebuildLayerMipChains(m_Depth * kFaceCount, m_FaceSize, m_Width, 1,
                          "Rebuilding mipmaps of compressed CubemapArray textures is not supported");
}

void CubemapArray::UploadToGfxDevice()
{
    if (!HasCubeArraySupport() || !HoldsWholeFaces() || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.UploadTextureCubeArray(m_TexID, {m_Data, uint64_t(m_DataSize)}, m_FaceSize, m_Width, m_Depth, m_Format,
                                  m_MipCount, 0);
    FinishUpload(device);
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
        // Divided, not multiplied: the stored count times a cube's bytes could overflow, or wrap to the
        // stored byte count.
        const int64_t cubeSize = faceSize * kFaceCount;
        if (faceSize <= 0 || size % cubeSize != 0 || size / cubeSize != sizes.count)
            refusal = "its byte count is not the cubemap count times six faces' level chains";
    }
    if (TakeStoredImageData(size, refusal, 0) == nullptr)
        return nullptr;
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
