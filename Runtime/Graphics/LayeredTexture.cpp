#include "Runtime/Graphics/LayeredTexture.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int64_t kMaxArrayBytes = int64_t(1) << 31;

// Zero passes: the range checks that follow refuse it with their own message.
bool IsPowerOfTwoOrZero(int32_t side)
{
    return side == 0 || IsPowerOfTwoSize(side);
}
} // namespace

LayeredTexture::~LayeredTexture()
{
    LayeredTexture::FreePixelData();
    DeleteGpuTexture();
}

void LayeredTexture::CleanupBeforeDestroy()
{
    DeleteGpuTexture();
    Texture::CleanupBeforeDestroy();
}

void LayeredTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    Texture::AwakeAfterLoad(awakeMode);
    if (m_Data != nullptr || (awakeMode & ~kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        UploadToGfxDevice();
}

void LayeredTexture::ResetToDefaults()
{
    Texture::ResetToDefaults();
    m_TextureSettings.Reset();
}

void LayeredTexture::UnloadFromGfxDevice(bool /*forceUnload*/)
{
    DeleteGpuTexture();
}

// A volume that let its pixels go after the upload reads them again from its file; pixels kept are
// uploaded again.
void LayeredTexture::ReloadToGfxDevice()
{
    if (!ReloadFromDisk(m_Data != nullptr, m_IsReadable))
        UploadToGfxDevice();
}

void LayeredTexture::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadToGfxDevice();
}

void LayeredTexture::DeleteGpuTexture()
{
    if (m_Uploaded && HasGfxDevice())
        GfxDeviceInstance()->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

bool LayeredTexture::ExtractImage(const ImageView& destination, BlitFilter filter, bool, int32_t) const
{
    if (m_Data == nullptr)
        return false;
    ImageView source;
    source.Init(m_Format, m_Width, m_Height, int32_t(GetRowBytesFromWidthAndFormat(m_Width, m_Format)), m_Data);
    BlitImagePixels(source, destination, filter);
    return true;
}

void LayeredTexture::FreePixelData()
{
    TESSALY_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
}

void LayeredTexture::ReplacePixelData(uint8_t* data, uint32_t dataSize)
{
    FreePixelData();
    DeleteGpuTexture();
    m_Data = data;
    m_DataSize = dataSize;
}

void LayeredTexture::SetTexelSizeFromSize()
{
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = 1.0f / float(m_Height);
}

int64_t LayeredTexture::InitArrayLayers(const ArrayLimits& limits, int32_t width, int32_t height, int32_t count,
                                        TextureFormat format, bool mipmaps)
{
    const int instanceID = GetInstanceID();
    const auto refuse = [&](const std::string& message)
    {
        ErrorStringObject(message.c_str(), instanceID);
        return int64_t(0);
    };
    if (!limits.supported)
        return refuse(FormatToString("%s is not supported on this platform/GPU", limits.name));
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height))
        return refuse(FormatToString("%s has non-power of two size", limits.name));
    if (!IsValidTextureFormat(format))
        return refuse(FormatToString("Invalid texture format (%i) for %s", int(format), limits.name));
    if (width < 1 || width > limits.maxSide)
        return refuse(
            FormatToString("%s has out of range width (got %i max supported %i)", limits.name, width, limits.maxSide));
    if (height < 1 || height > limits.maxSide)
        return refuse(FormatToString("%s has out of range height (got %i max supported %i)", limits.name, height,
                                     limits.maxSide));
    if (count < 1 || count > limits.maxCount)
        return refuse(FormatToString("%s has out of range %s (got %i max supported %i)", limits.name, limits.countName,
                                     count, limits.maxCount));

    // Square layers take the width for their height: the height only has to pass the checks.
    const int32_t layerHeight = limits.squareLayers ? width : height;
    const int32_t mipCount = mipmaps ? ComputeMipCount(width, layerHeight, 1) : 1;
    const int64_t layerSize = ComputeMipChainSize(width, layerHeight, format, mipCount);
    const int64_t total = layerSize * count * limits.layersPerElement;
    if (total >= kMaxArrayBytes)
        return refuse(FormatToString("%s is too large; only support up to 2GB sizes", limits.name));
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, size_t(total), kPixelAlignment));
    if (data == nullptr)
        return 0;
    std::memset(data, 0xFF, size_t(total));
    ReplacePixelData(data, uint32_t(total));
    m_Width = width;
    m_Height = layerHeight;
    m_Depth = count;
    m_Format = format;
    m_MipCount = mipCount;
    SetTexelSizeFromSize();
    return layerSize;
}

void LayeredTexture::RebuildLayerMipChains(int32_t layers, uint32_t layerSize, int32_t height, int32_t depth,
                                           const char* compressedMessage)
{
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject(compressedMessage, GetInstanceID());
        return;
    }
    for (int32_t layer = 0; layer < layers; ++layer)
        BuildMipChain(m_Data + size_t(layer) * layerSize, m_Width, height, depth, m_Format, m_MipCount);
}

void LayeredTexture::FinishUpload(GfxDevice& device)
{
    TextureInstanceMap::Register(m_TexID, this);
    ApplySettings();
    device.SetTextureDebugLabel(m_TexID, GetName());
    m_Uploaded = true;
}

uint8_t* LayeredTexture::TakeStoredImageData(int32_t size, const char* refusal, size_t spare)
{
    if (refusal != nullptr)
    {
        ErrorStringObject(
            FormatToString("The stored image data of %s '%s' is refused: %s.", GetClassName(), GetName(), refusal)
                .c_str(),
            GetInstanceID());
        return nullptr;
    }
    const size_t allocation = size_t(size) + spare;
    auto* data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, allocation, kPixelAlignment));
    if (data == nullptr)
        return nullptr;
    std::memset(data + size, 0, spare);
    ReplacePixelData(data, uint32_t(size));
    return m_Data;
}
