#include "Runtime/Graphics/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/TextureSizes.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord Texture2D::s_TypeRecord;

namespace
{
// An awake step with this bit leaves a streamed texture's ids unregistered.
constexpr int kAwakeSkipsStreamedRegistration = 0x20;
// Marks the upload of a readable texture.
constexpr uint32_t kUploadReadable = 0x10;

// What a texture too large for the device shows: one opaque pixel, bytes in memory order.
const uint8_t kOversizedSubstitute[4] = {0xFF, 0x80, 0x80, 0xFF};

void ReportError(const Texture2D& texture, const char* message)
{
    ErrorStringObject(message, texture.GetInstanceID());
}
} // namespace

void Texture2D::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Texture2D>(&Texture::s_TypeRecord, kClassID, "Texture2D", "", false));
}

Texture2D::Texture2D(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode)
{
    m_SecondTexID = NewTextureId();
}

Texture2D::~Texture2D()
{
    ReleaseData();
}

void Texture2D::CleanupBeforeDestroy()
{
    DeleteGpuTextures();
    TextureInstanceMap::Unregister(m_SecondTexID);
    if (m_SecondTexID != 0 && HasGfxDevice())
        GfxDeviceInstance()->FreeTextureId(m_SecondTexID);
    m_SecondTexID = 0;
    Texture::CleanupBeforeDestroy();
}

void Texture2D::ResetToDefaults()
{
    Texture::ResetToDefaults();
    m_TextureSettings.Reset();
}

TextureFormat Texture2D::EffectiveFormat() const
{
    return TextureFormat(m_Format == -1 ? kTexFormatARGB32 : m_Format);
}

TextureID Texture2D::GetDeviceTextureId() const
{
    return m_UnscaledCopyUploaded ? m_SecondTexID : m_TexID;
}

void Texture2D::GetTexelSize(float* x, float* y) const
{
    if (m_UnscaledCopyUploaded && m_Width > 0 && m_Height > 0)
    {
        *x = 1.0f / float(m_Width);
        *y = 1.0f / float(m_Height);
        return;
    }
    Texture::GetTexelSize(x, y);
}

bool Texture2D::CanUseNonPowerOfTwoSize() const
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const int32_t level = caps != nullptr ? caps->npotTextureLevel : 0;
    if (level == 0)
        return false;
    return HasMipMap() ? level >= 2 : true;
}

bool Texture2D::HasReloadableData() const
{
    if (m_DataDiscarded)
        return false;
    return m_TexData != nullptr || m_IsReadable || IsReloadableFromDisk();
}

void Texture2D::UnloadFromGfxDevice(bool forceUnload)
{
    if (m_DataDiscarded && !forceUnload)
        return;
    DeleteGpuTextures();
}

// Pixels that only the texture's file still holds come back through reading it again, whose load uploads.
void Texture2D::ReloadToGfxDevice()
{
    if (m_DataDiscarded)
        return;
    if (!ReloadFromDisk(m_TexData != nullptr, m_IsReadable))
        UploadToGfxDevice();
}

bool Texture2D::ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const
{
    if (m_TexData == nullptr)
    {
        ReportError(*this, "Texture is not accessible.");
        return false;
    }
    return m_TexData->ExtractImage(destination, filter, pickLevel, image);
}

bool Texture2D::InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                            int32_t mipCount, void* nativeTexture)
{
    if (uint32_t(width) > uint32_t(kMaxSize) || uint32_t(height) > uint32_t(kMaxSize))
    {
        ReportError(*this, "Texture has out of range width / height");
        return false;
    }
    const TextureFormat textureFormat = TextureFormat(format);
    if (!IsValidTextureFormat(textureFormat))
    {
        ReportError(*this, "TextureFormat is invalid!");
        return false;
    }
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (format >= kTexFormatRHalf && format <= kTexFormatPacked16 &&
        (caps == nullptr || !caps->supportsTextureFormat[format]))
    {
        char message[96];
        std::snprintf(message, sizeof(message), "TextureFormat %d is not supported on this platform", format);
        ReportError(*this, message);
        return false;
    }

    const bool mipmapped = (flags & kMipMapsRequested) != 0;
    int64_t imageSize = 0;
    if (mipCount != -1)
        imageSize = mipmapped ? ComputeMipChainSize(width, height, textureFormat, ComputeMipCount(width, height, 1))
                              : ComputeImageSize(width, height, textureFormat);
    else if (mipmapped)
    {
        mipCount = ComputeMipCount(ComputeDeviceTextureSize(width, true, textureFormat),
                                   ComputeDeviceTextureSize(height, true, textureFormat), 1);
        imageSize = ComputeMipChainSize(width, height, textureFormat, ComputeMipCount(width, height, 1));
    }
    else
    {
        mipCount = 1;
        imageSize = ComputeImageSize(width, height, textureFormat);
    }
    const uint64_t total = uint64_t(imageSize) * uint64_t(std::max(imageCount, 0));
    const uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    if (imageSize > int64_t(kLimit) || total > kLimit ||
        total + uint64_t(GetTextureFormatPaddingBytes(textureFormat)) > kLimit)
        return false;

    if (nativeTexture != nullptr && HasGfxDevice())
    {
        GfxDeviceInstance()->RegisterNativeTexture(m_TexID, nativeTexture, kTexDim2D);
        flags |= kExternalNativeTexture;
    }

    if ((flags & kKeepDeviceTexture) != 0)
    {
        if (m_TexData != nullptr)
            m_TexData->DropReference(kMemTexture);
        m_TexData = nullptr;
    }
    else
        ReleaseData();
    m_CreationFlags = flags;
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_GPUWidth = ComputeDeviceTextureSize(width, mipmapped, textureFormat);
    m_GPUHeight = ComputeDeviceTextureSize(height, mipmapped, textureFormat);
    m_MipCount = 1;
    if (mipCount > 0 && mipCount <= ComputeMipCount(m_GPUWidth, m_GPUHeight, 1))
        m_MipCount = mipCount;
    if ((flags & kExternalNativeTexture) == 0)
    {
        const uint16_t allocation = (flags & kDontFillPixels) != 0 ? SharedTextureData::kAllocationAllocate
                                                                   : SharedTextureData::kAllocationAllocateAndFill;
        m_TexData = SharedTextureData::Create(SharedTextureData::LabelForOwner(GetMemoryLabel()), width, height,
                                              textureFormat, int32_t(imageSize), imageCount, m_MipCount, allocation);
    }
    m_TexelSizeX = m_GPUWidth > 0 ? 1.0f / float(m_GPUWidth) : 1.0f;
    m_TexelSizeY = m_GPUHeight > 0 ? 1.0f / float(m_GPUHeight) : 1.0f;
    m_PowerOfTwo = IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height);
    return true;
}

void Texture2D::UnshareTextureData()
{
    if (m_TexData == nullptr || m_TexData->GetRefCount() == 1)
        return;
    const SharedTextureData& old = *m_TexData;
    SharedTextureData* copy = SharedTextureData::Create(
        SharedTextureData::LabelForOwner(GetMemoryLabel()), old.GetWidth(), old.GetHeight(), old.GetFormat(),
        old.GetImageSize(), old.GetImageCount(), old.GetMipCount(),
        old.GetDataSize() != 0 ? SharedTextureData::kAllocationAllocate : SharedTextureData::kAllocationNone);
    std::copy(old.GetData(), old.GetData() + std::min(old.GetDataSize(), copy->GetDataSize()), copy->GetData());
    m_TexData->DropReference(kMemTexture);
    m_TexData = copy;
}

bool Texture2D::GetImageView(ImageView& out, int32_t image, int32_t mip)
{
    UnshareTextureData();
    return m_TexData != nullptr && m_TexData->GetImageView(out, image, mip);
}

void Texture2D::ReleaseData()
{
    if (m_TexData != nullptr)
        m_TexData->DropReference(kMemTexture);
    m_TexData = nullptr;
    DeleteGpuTextures();
}

void Texture2D::DeleteGpuTextures()
{
    if (!HasGfxDevice())
    {
        m_Uploaded = m_UnscaledCopyUploaded = false;
        return;
    }
    GfxDevice& device = *GfxDeviceInstance();
    if ((m_CreationFlags & kExternalNativeTexture) != 0 && m_TexID != 0)
        device.UnregisterNativeTexture(m_TexID);
    if (m_Uploaded)
    {
        device.DeleteTexture(m_TexID);
        m_Uploaded = false;
    }
    if (m_UnscaledCopyUploaded)
    {
        device.DeleteTexture(GetDeviceTextureId());
        m_UnscaledCopyUploaded = false;
    }
}

bool Texture2D::NeedsDeviceCopies(int32_t width, int32_t height, TextureFormat format) const
{
    const int32_t block = std::max(GetTextureFormatBlockSize(format), 1);
    const bool wholeBlocks = width % block == 0 && height % block == 0;
    return !(wholeBlocks && (m_PowerOfTwo || CanUseNonPowerOfTwoSize()));
}

SharedTextureData* Texture2D::CreateDeviceSizedSharedData(TextureFormat format) const
{
    const TextureFormat sizing = EffectiveFormat();
    const int32_t width = ComputeDeviceTextureSize(m_Width, HasMipMap(), sizing);
    const int32_t height = ComputeDeviceTextureSize(m_Height, HasMipMap(), sizing);
    const int32_t mips = HasMipMap() ? ComputeMipCount(width, height, 1) : 1;
    return SharedTextureData::Create(kMemTexture, width, height, format,
                                     int32_t(ComputeMipChainSize(width, height, format, mips)),
                                     m_TexData->GetImageCount(), mips, SharedTextureData::kAllocationAllocateAndFill);
}

void Texture2D::PrepareUploadData(SharedTextureData*& first, SharedTextureData*& second)
{
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;
    const TextureFormat format = m_TexData->GetFormat();
    if (!NeedsDeviceCopies(m_Width, m_Height, format))
    {
        first = second = m_TexData;
        m_TexData->AddReference();
        m_TexData->AddReference();
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
        return;
    }
    const auto fill = [this](SharedTextureData& copy, bool pad)
    {
        for (int32_t image = 0; image < copy.GetImageCount(); image++)
            for (int32_t level = 0; level < copy.GetMipCount(); level++)
                m_TexData->CopyLevelInto(copy, image, level, pad, !pad);
    };
    if (m_UsageMode == kUsagePadded)
    {
        first = CreateDeviceSizedSharedData(format);
        fill(*first, true);
        second = m_TexData;
        m_TexData->AddReference();
        return;
    }
    first = CreateDeviceSizedSharedData(IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format);
    fill(*first, false);
    second = CreateDeviceSizedSharedData(format);
    fill(*second, true);
}

int32_t Texture2D::UploadColorSpace() const
{
    return ActiveColorSpaceSetting() == 1 ? m_ColorSpace : 0;
}

void Texture2D::UploadImage(const SharedTextureData& image, TextureID id, int32_t levels, uint32_t uploadFlags)
{
    const TextureFormat format = image.GetFormat();
    int32_t width = image.GetWidth();
    int32_t height = image.GetHeight();
    const uint8_t* data = image.GetData();
    int64_t offset = 0;
    int32_t skipped = 0;
    const auto skipLevel = [&]
    {
        offset += ComputeImageSize(width, height, format);
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
        skipped++;
    };
    const int32_t skip = Texture::MasterLimitLevelsToSkip(width, height, levels);
    while (skipped < skip)
        skipLevel();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const int32_t maxSize = caps != nullptr ? caps->maxTextureSize : kMaxSize;
    while (skipped < levels - 1 && (width > maxSize || height > maxSize))
        skipLevel();

    TextureUpload2DDesc upload;
    upload.dimension = kTexDim2D;
    upload.uploadFlags = uploadFlags;
    upload.usageMode = m_UsageMode;
    upload.colorSpace = UploadColorSpace();
    if (width > maxSize || height > maxSize)
    {
        char message[256];
        std::snprintf(message, sizeof(message),
                      "Texture '%s' (%dx%d) is larger than the device's maximum texture size %d; it is uploaded as a "
                      "1x1 texture",
                      GetName(), image.GetWidth(), image.GetHeight(), maxSize);
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
        upload.data = kOversizedSubstitute;
        upload.dataSize = sizeof(kOversizedSubstitute);
        upload.width = upload.height = 1;
        upload.format = kTexFormatARGB32;
        upload.mipCount = 1;
    }
    else
    {
        upload.data = data != nullptr ? data + offset : nullptr;
        upload.dataSize = std::max<int64_t>(image.GetImageSize() - offset, 0);
        upload.width = width;
        upload.height = height;
        upload.format = format;
        upload.mipCount = levels - skipped;
    }
    GfxDeviceInstance()->UploadTexture2D(id, upload);
}

void Texture2D::UploadToGfxDevice()
{
    if (m_TexData == nullptr)
    {
        ReportError(*this, "No texture data available to upload");
        return;
    }
    if (m_TexData->GetWidth() == 0 || m_TexData->GetHeight() == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    SharedTextureData* first = nullptr;
    SharedTextureData* second = nullptr;
    PrepareUploadData(first, second);
    if (m_UsageMode == kUsagePadded)
    {
        m_GPUWidth = first->GetWidth();
        m_GPUHeight = first->GetHeight();
        m_TexelSizeX = 1.0f / float(m_GPUWidth);
        m_TexelSizeY = 1.0f / float(m_GPUHeight);
    }
    // A chain shorter than the full one uploads only the levels it holds.
    const int32_t levels =
        HasMipMap() ? std::min(ComputeMipCount(m_GPUWidth, m_GPUHeight, 1), first->GetMipCount()) : 1;
    const uint32_t readable = m_IsReadable ? kUploadReadable : 0;
    UploadImage(*first, m_TexID, levels, kUploadDataByReference | readable);
    TextureInstanceMap::Register(m_TexID, this);
    const auto nonPowerOfTwo = [](const SharedTextureData& image)
    { return !IsPowerOfTwoSize(image.GetWidth()) || !IsPowerOfTwoSize(image.GetHeight()); };
    m_TextureSettings.Apply(m_TexID, GetTextureDimension(), first->GetMipCount() >= 2, GetDepthCompareMode(),
                            nonPowerOfTwo(*first));
    m_Uploaded = true;
    const bool firstHasMips = first->GetMipCount() >= 2;
    device.ReleaseSharedTextureData(first);

    if ((m_TexData->GetWidth() != m_GPUWidth || m_TexData->GetHeight() != m_GPUHeight) && m_UsageMode != kUsagePadded)
    {
        m_UnscaledCopyUploaded = true;
        const TextureID secondId = GetDeviceTextureId();
        UploadImage(*second, secondId, std::min(levels, second->GetMipCount()), kUploadDataByReference);
        TextureInstanceMap::Register(secondId, this);
        m_TextureSettings.Apply(secondId, GetTextureDimension(), firstHasMips, GetDepthCompareMode(),
                                nonPowerOfTwo(*second));
        device.ReleaseSharedTextureData(second);
    }
    else
        second->DropReference(kMemTexture);

    device.SetTextureDebugLabel(m_TexID, GetName());
    if (!m_IsReadable)
    {
        m_TexData->DropReference(kMemTexture);
        m_TexData = nullptr;
    }
}

void Texture2D::ApplySettings()
{
    const TextureFormat format = m_TexData != nullptr ? m_TexData->GetFormat() : EffectiveFormat();
    m_TextureSettings.ApplyFormatFilterLimits(format);
    m_TextureSettings.Apply(m_TexID, GetTextureDimension(), HasMipMap(), GetDepthCompareMode(), !m_PowerOfTwo);
    if (m_UnscaledCopyUploaded)
        m_TextureSettings.Apply(GetDeviceTextureId(), GetTextureDimension(), HasMipMap(), GetDepthCompareMode(),
                                !m_PowerOfTwo);
}

void Texture2D::RebuildMipMap()
{
    if ((m_CreationFlags & kMipMapsRequested) == 0 && !HasMipMap())
        return;
    if (m_TexData == nullptr)
        return;
    if (IsCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ReportError(*this, "Rebuilding mipmaps of compressed textures is not supported");
        return;
    }
    UnshareTextureData();
    SharedTextureData& data = *m_TexData;
    const TextureFormat format = data.GetFormat();
    // A stored image may hold fewer levels than its size has, and the count of a size the device rounds up
    // to a power of two may be more: the chain stops at the levels the pixel data holds.
    const int32_t levels = std::min(data.GetMipCount(), ComputeMipCount(data.GetWidth(), data.GetHeight(), 1));
    const int64_t held = ComputeMipChainSize(data.GetWidth(), data.GetHeight(), format, levels);
    for (int32_t image = 0; image < data.GetImageCount(); image++)
    {
        const int64_t offset = int64_t(image) * data.GetImageSize();
        if (held > data.GetImageSize() || offset + held > int64_t(data.GetDataSize()))
            return;
        BuildMipChain(data.GetData() + offset, data.GetWidth(), data.GetHeight(), 1, format, levels);
    }
}

void Texture2D::ApplyWithMipRebuild()
{
    RebuildMipMap();
    UploadToGfxDevice();
}

void Texture2D::ApplyWithoutMipRebuild()
{
    UploadToGfxDevice();
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_DataDiscarded = true;
    }
    if (IsCompressedTextureFormat(EffectiveFormat()) || !updateMipmaps)
        ApplyWithoutMipRebuild();
    else
        ApplyWithMipRebuild();
}

void Texture2D::PrepareStreamedUpload(AsyncUploadRequest& request)
{
    const TextureFormat format = EffectiveFormat();
    request.wrapMode = m_TextureSettings.m_WrapMode;
    request.imageSize = m_TexData != nullptr ? m_TexData->GetImageSize() : 0;
    request.imageCount = m_TexData != nullptr ? m_TexData->GetImageCount() : 1;
    if (NeedsDeviceCopies(m_Width, m_Height, format))
    {
        request.needsConversion = true;
        request.convertedFormat = IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format;
        const int32_t width = ComputeDeviceTextureSize(m_Width, HasMipMap(), format);
        const int32_t height = ComputeDeviceTextureSize(m_Height, HasMipMap(), format);
        const int32_t mips = HasMipMap() ? ComputeMipCount(width, height, 1) : 1;
        request.rescaledWidth = request.paddedWidth = width;
        request.rescaledHeight = request.paddedHeight = height;
        request.rescaledSize = ComputeMipChainSize(width, height, TextureFormat(request.convertedFormat), mips);
        request.paddedSize = ComputeMipChainSize(width, height, format, mips);
        if (m_UsageMode == kUsagePadded)
        {
            m_GPUWidth = width;
            m_GPUHeight = height;
        }
    }
    request.uploadMipCount = HasMipMap() ? ComputeMipCount(m_GPUWidth, m_GPUHeight, 1) : 1;
    if ((m_Width != m_GPUWidth || m_Height != m_GPUHeight) && m_UsageMode != kUsagePadded)
    {
        m_UnscaledCopyUploaded = true;
        request.secondTextureId = m_SecondTexID;
    }
}

void Texture2D::PostLoadPrepare()
{
    Texture::PostLoadPrepare();
    AsyncUploadManager* manager = AsyncUploadManagerInstance();
    if (m_StreamData.path.empty() || manager == nullptr)
        return;
    AsyncUploadRequest* request = manager->AcquireRequest();
    if (request == nullptr)
        return;
    FileSystemRoot* files = FileSystemRootInstance();
    request->streamPath = files != nullptr ? files->ToAbsolute(m_StreamData.path.c_str()) : m_StreamData.path;
    request->objectName = GetName();
    request->streamOffset = m_StreamData.offset;
    request->streamSize = m_StreamData.size;
    request->width = GetWidth();
    request->height = GetHeight();
    request->mipCount = m_MipCount;
    request->usageMode = m_UsageMode;
    request->colorSpace = UploadColorSpace();
    request->dimension = m_TextureDimension == 1 ? kTexDim2D : m_TextureDimension;
    request->hasMipMaps = m_MipCount > 1;
    request->format = EffectiveFormat();
    PrepareStreamedUpload(*request);
    request->filterMode = m_TextureSettings.m_FilterMode;
    request->anisotropy = m_TextureSettings.m_Aniso;
    request->mipBias = m_TextureSettings.m_MipBias;
    request->textureId = m_TexID;
    m_Uploaded = true;
    m_AsyncUploadHandle = manager->QueueRequest(request);
}

AsyncUploadHandle GetUploadRequestIfTexture2D(Object& object)
{
    const auto* texture = dynamic_cast<const Texture2D*>(&object);
    return texture != nullptr ? texture->GetUploadRequest() : AsyncUploadHandle{};
}

void Texture2D::AwakeAfterLoad(AwakeMode awakeMode)
{
    Texture::AwakeAfterLoad(awakeMode);
    if (m_StreamData.path.empty())
    {
        if (m_TexData != nullptr)
            UploadToGfxDevice();
        return;
    }
    if ((awakeMode & kAwakeSkipsStreamedRegistration) == 0)
    {
        TextureInstanceMap::Register(m_TexID, this);
        if ((m_Width != m_GPUWidth || m_Height != m_GPUHeight) && m_UsageMode != kUsagePadded)
            TextureInstanceMap::Register(m_SecondTexID, this);
    }
    AsyncUploadManager* manager = AsyncUploadManagerInstance();
    if (m_AsyncUploadHandle.request == nullptr)
        ReportError(*this, "No texture data available. Please mark the texture readable or don't instantiate it.");
    else if (m_AsyncUploadHandle.IsPending() && manager != nullptr && HasGfxDevice())
        GfxDeviceInstance()->AsyncUploadTexture(m_TexID, m_AsyncUploadHandle.request, m_AsyncUploadHandle.generation,
                                                manager->GetUploadBufferSizeMB());
    if (m_TexData != nullptr)
        m_TexData->DropReference(kMemTexture);
    m_TexData = nullptr;
}
