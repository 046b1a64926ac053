#include "Runtime/Graphics/Texture2DTransfer.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/TextureFormatUtilities.h"

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Texture2D)

int64_t texture2dtransferdetail::ExpectedImageSize(int32_t width, int32_t height, int32_t format, int32_t mipCount)
{
    return ComputeMipChainSize(width, height, TextureFormat(format),
                               std::min(mipCount, ComputeMipCount(width, height, 1)));
}

namespace
{
// The element size whose bytes a format of the other byte order holds reversed; 1 leaves it as stored.
int32_t SwappedElementSize(int32_t format)
{
    switch (format)
    {
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case kTexFormatR16:
    case kTexFormatRGBA4444:
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
        return 2;
    case kTexFormatARGBFloat:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBAFloat:
    case kTexFormatRGBFloat:
        return 4;
    default:
        return 1;
    }
}

// A path that leaves the folder or archive it is relative to: absolute, or stepping up with "..".
bool LeavesItsFolder(const char* path)
{
    if (path[0] == '/' || path[0] == '\\' || (path[0] != '\0' && path[1] == ':'))
        return true;
    const char* part = path;
    while (true)
    {
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return true;
        if (part[length] == '\0')
            return false;
        part += length + 1;
    }
}
} // namespace

void Texture2D::RefuseStoredData(const char* fault)
{
    char message[320];
    std::snprintf(message, sizeof(message), "Texture '%s' is refused: %s", GetName(), fault);
    ErrorStringObject(message, GetInstanceID());
    ReleaseData();
    m_Width = m_Height = m_GPUWidth = m_GPUHeight = 0;
    m_MipCount = 1;
    m_StreamData = StreamingInfo();
}

uint8_t* Texture2D::AdoptStoredSizes(int32_t width, int32_t height, int32_t format, int32_t mipCount, int32_t imageSize,
                                     int32_t imageCount, int32_t byteCount)
{
    using namespace texture2dtransferdetail;
    // Only a texture without data writes 0 x 0 with whatever format it has; one side of 0 still sizes
    // the walks over its pixels (a cube's faces take their height from the width).
    const bool empty = width == 0 && height == 0;
    const char* fault = nullptr;
    if (uint32_t(width) > uint32_t(kMaxSize) || uint32_t(height) > uint32_t(kMaxSize))
        fault = "its width or height is out of range";
    else if (!empty && !IsValidTextureFormat(TextureFormat(format)))
        fault = "its texture format is invalid";
    else if (mipCount < 1 || imageCount < 0)
        fault = "its mip or image count is negative";
    else if (imageCount > kMaxStoredImageCount)
        fault = "its image count is above a cube's six faces";
    else if (imageSize != ExpectedImageSize(width, height, format, mipCount))
        fault = "its image size does not match its mip chain";
    else if (int64_t(imageSize) * imageCount + GetTextureFormatPaddingBytes(TextureFormat(format)) > INT32_MAX)
        fault = "its images are larger than 2 GB";
    else if (byteCount != 0 && int64_t(byteCount) != int64_t(imageSize) * imageCount)
        fault = "its image data is not its image size times its image count";
    if (fault != nullptr)
    {
        RefuseStoredData(fault);
        return nullptr;
    }

    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_GPUWidth = ComputeDeviceTextureSize(width, mipCount > 1, TextureFormat(format));
    m_GPUHeight = ComputeDeviceTextureSize(height, mipCount > 1, TextureFormat(format));
    m_MipCount = mipCount;
    ReleaseData();
    // Without stored bytes the buffer waits for the stream data: only a streamed readable texture keeps one.
    m_TexData = SharedTextureData::Create(
        SharedTextureData::LabelForOwner(GetMemoryLabel()), width, height, TextureFormat(format), imageSize, imageCount,
        mipCount, byteCount != 0 ? SharedTextureData::kAllocationAllocateAndFill : SharedTextureData::kAllocationNone);
    m_TexelSizeX = m_GPUWidth > 0 ? 1.0f / float(m_GPUWidth) : 1.0f;
    m_TexelSizeY = m_GPUHeight > 0 ? 1.0f / float(m_GPUHeight) : 1.0f;
    m_PowerOfTwo = IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height);
    return byteCount > 0 ? m_TexData->GetData() : nullptr;
}

void Texture2D::AdoptStreamData(int32_t byteCount)
{
    if (m_TexData == nullptr)
    {
        m_StreamData = StreamingInfo();
        return;
    }
    const int64_t expected = int64_t(m_TexData->GetImageSize()) * m_TexData->GetImageCount();
    if (m_StreamData.path.empty())
    {
        if (byteCount == 0 && expected != 0)
            RefuseStoredData("it has neither image data nor a stream path");
        return;
    }
    if (LeavesItsFolder(m_StreamData.path.c_str()))
        RefuseStoredData("its stream data path leaves the data it was read with");
    else if (byteCount != 0)
        RefuseStoredData("it holds image data and streams its pixels too");
    else if (m_IsReadable)
    {
        const SharedTextureData& record = *m_TexData;
        SharedTextureData* buffered = SharedTextureData::Create(
            SharedTextureData::LabelForOwner(GetMemoryLabel()), record.GetWidth(), record.GetHeight(),
            record.GetFormat(), record.GetImageSize(), record.GetImageCount(), record.GetMipCount(),
            SharedTextureData::kAllocationAllocateAndFill);
        m_TexData->DropReference(kMemTexture);
        m_TexData = buffered;
    }
}

void Texture2D::SwapStoredPixels()
{
    if (m_TexData == nullptr)
        return;
    const int32_t element = SwappedElementSize(m_TexData->GetFormat());
    uint8_t* bytes = m_TexData->GetData();
    const size_t size = size_t(int64_t(m_TexData->GetImageSize()) * m_TexData->GetImageCount());
    if (element == 1 || bytes == nullptr || size > m_TexData->GetDataSize())
        return;
    for (size_t i = 0; i + size_t(element) <= size; i += size_t(element))
        std::reverse(bytes + i, bytes + i + element);
}
