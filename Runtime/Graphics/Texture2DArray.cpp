#include "Runtime/Graphics/Texture2DArray.h"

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

ClassTypeRecord Texture2DArray::s_TypeRecord;

namespace
{
// Far above any device's limit, and small enough that a stored size's chain cannot overflow.
constexpr int32_t kMaxStoredSide = 1 << 16;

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
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const bool supported = HasArraySupport();
    const ArrayLimits limits{.name = "Texture2DArray",
                             .countName = "depth",
                             .supported = supported,
                             .maxSide = supported ? caps->maxTextureSize : 0,
                             .maxCount = supported ? caps->maxTextureArraySlices : 0,
                             .layersPerElement = 1,
                             .squareLayers = false};
    const int64_t sliceSize = InitArrayLayers(limits, width, height, depth, format, mipmaps);
    if (sliceSize == 0)
        return false;
    m_SliceSize = uint32_t(sliceSize);
    return true;
}

void Texture2DArray::RebuildMipMap()
{
    if (m_MipCount == 1 || m_Data == nullptr)
        return;
    RebuildLayerMipChains(m_Depth, m_SliceSize, m_Height, 1,
                          "Rebuilding mipmaps of compressed 2DArray textures is not supported");
}

void Texture2DArray::UploadToGfxDevice()
{
    if (!HasArraySupport() || m_Data == nullptr || m_SliceSize == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.UploadTexture2DArray(m_TexID, {m_Data, uint64_t(m_DataSize)}, m_SliceSize, m_Width, m_Height, m_Depth,
                                m_Format, m_MipCount, 0);
    FinishUpload(device);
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
    if (TakeStoredImageData(size, refusal, 0) == nullptr)
        return nullptr;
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
