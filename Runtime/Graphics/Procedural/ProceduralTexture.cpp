#include "Runtime/Graphics/Procedural/ProceduralTexture.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTextureTransfer.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int32_t kRawFormat = 1;

int32_t RequestedFormatFor(int32_t format)
{
    static const int32_t kRequested[4] = {33, kTexFormatRGBA32, 32, kTexFormatRGBA32};
    return kRequested[static_cast<uint32_t>(format) < 4 ? format : 0];
}

// The texture format of a kit pixel format; -1 for one the kit is not supposed to make.
int32_t TextureFormatOfKitFormat(int32_t kitFormat)
{
    switch (kitFormat)
    {
    case 0:
        return kTexFormatRGBA32;
    case 1:
        return 10;
    case 7:
        return 33;
    case 11:
        return 34;
    case 17:
        return 12;
    default:
        return -1;
    }
}

const char* MaterialName(const ProceduralMaterial* material)
{
    return material != nullptr ? material->GetName() : "";
}
} // namespace

ClassTypeRecord ProceduralTexture::s_TypeRecord;

void ProceduralTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ProceduralTexture>(&Texture::s_TypeRecord, kClassID, "ProceduralTexture", "", false));
}

ProceduralTexture::ProceduralTexture(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode) {}

ProceduralTexture::~ProceduralTexture() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ProceduralTexture)

ProceduralTexture* ProceduralTexture::Create(MemLabel label)
{
    ProceduralTexture* texture =
        static_cast<ProceduralTexture*>(Object::Produce(GetStaticTypeRecord(), 0, label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

ProceduralTexture* ProceduralTexture::CloneFor(const ProceduralTexture& source, ProceduralMaterial& material)
{
    ProceduralTexture* texture = Create(kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->SetMaterial(&material);
    const ProceduralUploadState uploadState = texture->m_Output.uploadState;
    const uint32_t uploaded = texture->m_Output.textureFlags & kProceduralTextureUploaded;
    texture->m_Output = source.m_Output;
    texture->m_Output.textureInstanceID = texture->GetInstanceID();
    // The clone's own device state is its placeholder's; its first result rebinds the material.
    texture->m_Output.uploadState = uploadState;
    texture->m_Output.textureFlags = (source.m_Output.textureFlags & ~uint32_t(kProceduralTextureUploaded)) | uploaded |
                                     kProceduralTextureRebindProperties;
    texture->m_SourceTextureId = source.GetDeviceTextureId();
    texture->SetName(source.GetName());
    texture->SetUsageMode(source.GetUsageMode());
    texture->SetStoredColorSpace(source.GetStoredColorSpace());
    return texture;
}

void ProceduralTexture::SetMaterial(ProceduralMaterial* material)
{
    m_Material = material;
    m_SubstanceMaterial = material != nullptr ? material->GetInstanceID() : 0;
}

void ProceduralTexture::SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters)
{
    m_BakedData = std::move(data);
    m_BakedParameters = parameters;
}

void ProceduralTexture::CleanupBeforeDestroy()
{
    UnloadFromGfxDevice(false);
    Texture::CleanupBeforeDestroy();
}

void ProceduralTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    m_Output.textureInstanceID = GetInstanceID();
    if ((awakeMode & kProceduralAwakeWithoutReferences) == 0)
    {
        Object* object = PPtr<ProceduralMaterial>(m_SubstanceMaterial).Dereference();
        m_Material = object != nullptr ? static_cast<ProceduralMaterial*>(object) : nullptr;
    }
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_Output.uploadState == kProceduralUploadNothing || m_Output.uploadState == kProceduralUploadPlaceholder)
            UploadBakedData();
    }
    else if (m_Output.uploadState == kProceduralUploadNothing)
    {
        UploadPlaceholder();
    }
    PostLoadPrepare();
}

void ProceduralTexture::PostLoadPrepare()
{
    m_Output.requestedTextureFormat = RequestedFormatFor(m_Output.format);
    if (m_UsageMode == kProceduralUsageNormalMap)
        m_UsageMode = kProceduralUsageSwizzledNormalMap;
    m_Output.usage = m_UsageMode;
}

int32_t ProceduralTexture::UploadColorSpace() const
{
    return ActiveColorSpaceSetting() == 1 ? m_ColorSpace : 0;
}

void ProceduralTexture::ApplySettingsFor(bool hasMipMap)
{
    m_TextureSettings.Apply(m_TexID, kTexDim2D, hasMipMap, GetDepthCompareMode(), false);
}

void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    if ((m_Output.textureFlags & kProceduralTextureUploaded) != 0)
    {
        if (HasGfxDevice())
            GfxDeviceInstance()->DeleteTexture(m_TexID);
        m_Output.textureFlags &= ~uint32_t(kProceduralTextureUploaded);
    }
    m_Output.uploadState = kProceduralUploadNothing;
}

void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromGfxDevice(false);
    if (HasGfxDevice())
    {
        // ARGB32 in memory order: opaque blue.
        static const uint8_t kOpaqueBlue[4] = {0xFF, 0x00, 0x00, 0xFF};
        TextureUpload2DDesc upload;
        upload.dimension = kTexDim2D;
        upload.data = kOpaqueBlue;
        upload.dataSize = sizeof(kOpaqueBlue);
        upload.width = 1;
        upload.height = 1;
        upload.format = kTexFormatARGB32;
        upload.mipCount = 1;
        upload.uploadFlags = 0;
        upload.usageMode = m_UsageMode;
        upload.colorSpace = 0;
        GfxDeviceInstance()->UploadTexture2D(m_TexID, upload);
    }
    TextureInstanceMap::Register(m_TexID, this);
    m_Output.textureFlags |= kProceduralTextureUploaded;
    m_Output.uploadState = kProceduralUploadPlaceholder;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, false, GetDepthCompareMode(), false);
}

void ProceduralTexture::UploadData(const uint8_t* data, int64_t size, const TextureParameters& parameters)
{
    if (!HasGfxDevice())
        return;
    const TextureFormat format = static_cast<TextureFormat>(parameters.textureFormat);
    int32_t width = parameters.width;
    int32_t height = parameters.height;
    int32_t levels = std::max(parameters.mipLevels, 1);
    const int32_t skip = Texture::MasterLimitLevelsToSkip(width, height, levels);
    int64_t offset = 0;
    for (int32_t i = 0; i < skip; ++i)
    {
        offset += ComputeImageSize(width, height, format);
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
    }
    TextureUpload2DDesc upload;
    upload.dimension = kTexDim2D;
    upload.data = data + offset;
    upload.dataSize = size - offset;
    upload.width = width;
    upload.height = height;
    upload.format = format;
    upload.mipCount = levels - skip;
    upload.uploadFlags = 0;
    upload.usageMode = m_UsageMode;
    upload.colorSpace = UploadColorSpace();
    GfxDeviceInstance()->UploadTexture2D(m_TexID, upload);
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromGfxDevice(false);
    const TextureParameters& baked = m_BakedParameters;
    const int64_t needed = ComputeMipChainSize(
        baked.width, baked.height, static_cast<TextureFormat>(baked.textureFormat), std::max(baked.mipLevels, 1));
    // Baked data shorter than its parameters say (a readable copy of one level, downloaded data) would
    // be read past its end.
    if (baked.width <= 0 || baked.height <= 0 || needed <= 0 || static_cast<int64_t>(m_BakedData.size()) < needed)
    {
        char message[256];
        std::snprintf(message, sizeof(message),
                      "ProceduralTexture '%s' has %zu bytes of baked data, short of the %lld its %dx%d format %d with "
                      "%d levels take",
                      GetName(), m_BakedData.size(), static_cast<long long>(needed), baked.width, baked.height,
                      baked.textureFormat, baked.mipLevels);
        ErrorStringObject(message, GetInstanceID());
        UploadPlaceholder();
        return;
    }
    m_TexelSizeX = 1.0f / static_cast<float>(baked.width);
    m_TexelSizeY = 1.0f / static_cast<float>(baked.height);
    UploadData(m_BakedData.data(), static_cast<int64_t>(m_BakedData.size()), baked);
    TextureInstanceMap::Register(m_TexID, this);
    m_Output.textureFlags |= kProceduralTextureUploaded;
    m_Output.uploadState = kProceduralUploadBaked;
    ApplySettingsFor(baked.mipLevels != 1);
    m_TextureParameters = baked;
    m_BakedData.clear();
}

void ProceduralTexture::ReloadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
        ReloadFromDisk(false, false);
    else
        UploadBakedData();
}

void ProceduralTexture::ApplyResult(const SubstanceTextureResult& result)
{
    const int32_t width = result.width;
    const int32_t height = result.height;
    const int32_t mipCount = result.mipCount == 0 ? ComputeMipCount(width, height, 1) : result.mipCount;
    int32_t format = TextureFormatOfKitFormat(result.pixelFormat);
    if (format < 0)
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "Substance output format %d is not supposed to be generated by the Substance engine",
                      result.pixelFormat);
        ErrorStringObject(message, GetInstanceID());
        format = kTexFormatRGBA32;
    }
    const TextureParameters parameters{width, height, mipCount, format};
    if (!m_HasContent || width != m_TextureParameters.width || height != m_TextureParameters.height ||
        mipCount != m_TextureParameters.mipLevels || format != m_TextureParameters.textureFormat)
        UnloadFromGfxDevice(false);
    const int64_t size = ComputeMipChainSize(width, height, static_cast<TextureFormat>(format), mipCount);
    if (width > 0 && height > 0)
    {
        m_TexelSizeX = 1.0f / static_cast<float>(width);
        m_TexelSizeY = 1.0f / static_cast<float>(height);
    }
    UploadData(static_cast<const uint8_t*>(result.pixels), size, parameters);
    TextureInstanceMap::Register(m_TexID, this);
    m_Output.textureFlags |= kProceduralTextureUploaded;
    m_TextureParameters = parameters;
    m_HasContent = width != 0;
    if (m_Material != nullptr && format == kTexFormatRGBA32 && m_Material->GetData().HasFlag(kSubstanceFlagReadable) &&
        result.pixels != nullptr)
    {
        // Only the top level is kept, and the parameters say so.
        const uint8_t* pixels = static_cast<const uint8_t*>(result.pixels);
        m_BakedData.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        m_BakedParameters = TextureParameters{width, height, 1, format};
    }
    if ((m_Output.textureFlags & kProceduralTextureRebindProperties) != 0)
        RebindMaterialProperties();
    ApplySettingsFor(mipCount != 1);
    m_Output.uploadState = kProceduralUploadGenerated;
}

void ProceduralTexture::RebindMaterialProperties()
{
    if (m_Material != nullptr)
    {
        m_Material->BuildProperties();
        const Texture* source = TextureInstanceMap::Find(m_SourceTextureId);
        for (const auto& [name, env] : m_Material->GetSavedProperties().GetSortedTexEnvs())
        {
            if (source != nullptr && env.m_Texture == source->GetInstanceID())
                m_Material->SetTextureProperty(name, this);
        }
    }
    m_Output.textureFlags &= ~uint32_t(kProceduralTextureRebindProperties);
}

bool ProceduralTexture::CopyPixels32(const ImageView& destination) const
{
    char message[256];
    if (m_Output.format != kRawFormat)
    {
        std::snprintf(message, sizeof(message),
                      "Substance %s should be set to RAW in order to use GetPixels32 on its texture outputs.",
                      MaterialName(m_Material));
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
        return false;
    }
    if (m_Material == nullptr || !m_Material->GetData().HasFlag(kSubstanceFlagReadable))
    {
        std::snprintf(message, sizeof(message),
                      "The isReadable property of Substance %s should be set to true in order to use GetPixels32 on "
                      "its texture outputs.",
                      MaterialName(m_Material));
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
        return false;
    }
    const TextureParameters& baked = m_BakedParameters;
    if (m_BakedData.empty() || (baked.textureFormat != kTexFormatRGBA32 && baked.textureFormat != kTexFormatARGB32) ||
        static_cast<int64_t>(m_BakedData.size()) < static_cast<int64_t>(baked.width) * baked.height * 4)
        return false;
    ImageView source;
    source.Init(static_cast<TextureFormat>(baked.textureFormat), baked.width, baked.height, baked.width * 4,
                const_cast<uint8_t*>(m_BakedData.data()));
    destination.Blit(source, kBlitFilterNone);
    return true;
}

bool ProceduralTexture::ExtractImage(const ImageView& destination, BlitFilter filter, bool, int32_t) const
{
    std::vector<uint8_t> temporary;
    ImageView target = destination;
    if (destination.format != kTexFormatRGBA32)
    {
        temporary.resize(static_cast<size_t>(std::max(m_BakedParameters.width, 0)) *
                         static_cast<size_t>(std::max(m_BakedParameters.height, 0)) * 4);
        target.Init(kTexFormatRGBA32, m_BakedParameters.width, m_BakedParameters.height, m_BakedParameters.width * 4,
                    temporary.data());
    }
    if (target.data == nullptr)
        return false;
    if (!CopyPixels32(target))
    {
        ErrorStringObject("Texture data not accessible.", GetInstanceID());
        return false;
    }
    if (destination.format != kTexFormatRGBA32)
        destination.Blit(target, filter);
    return true;
}
