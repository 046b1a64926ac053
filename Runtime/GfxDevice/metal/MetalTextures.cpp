#include <algorithm>
#include <cstdio>
#include <vector>

#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
struct UploadFormat
{
    mtl::PixelFormat linear;
    mtl::PixelFormat srgb;
    // The format the data is uploaded in (converted from the source's when they differ).
    TextureFormat uploadAs;
};

// Uncompressed formats; block-compressed ones the device lacks are decompressed, and those it has are not
// uploaded by this device yet.
bool UploadFormatFor(int32_t format, UploadFormat* out)
{
    using PF = mtl::PixelFormat;
    switch (format)
    {
    case 1:
        *out = {PF::kA8Unorm, PF::kA8Unorm, kTexFormatAlpha8};
        return true;
    case 2:
    case 13:
        *out = {PF::kABGR4Unorm, PF::kABGR4Unorm, kTexFormatRGBA4444};
        return true;
    case 3:
    case 4:
    case 5:
    case 8:
        *out = {PF::kRGBA8Unorm, PF::kRGBA8Unorm_sRGB, kTexFormatRGBA32};
        return true;
    case 6:
    case 20:
        *out = {PF::kRGBA32Float, PF::kRGBA32Float, kTexFormatRGBAFloat};
        return true;
    case 7:
        *out = {PF::kB5G6R5Unorm, PF::kB5G6R5Unorm, kTexFormatRGB565};
        return true;
    case 9:
        *out = {PF::kR16Unorm, PF::kR16Unorm, kTexFormatR16};
        return true;
    case 14:
        *out = {PF::kBGRA8Unorm, PF::kBGRA8Unorm_sRGB, kTexFormatBGRA32};
        return true;
    case 15:
        *out = {PF::kR16Float, PF::kR16Float, kTexFormatRHalf};
        return true;
    case 16:
        *out = {PF::kRG16Float, PF::kRG16Float, kTexFormatRGHalf};
        return true;
    case 17:
        *out = {PF::kRGBA16Float, PF::kRGBA16Float, kTexFormatRGBAHalf};
        return true;
    case 18:
        *out = {PF::kR32Float, PF::kR32Float, kTexFormatRFloat};
        return true;
    case 19:
        *out = {PF::kRG32Float, PF::kRG32Float, kTexFormatRGFloat};
        return true;
    default:
        return false;
    }
}

// The texture an upload creates: mip-mapped as asked, a volume, cube or array by the dimension.
mtl::TextureDescriptor UploadTextureDescriptor(TextureDimension dimension, int32_t width, int32_t height,
                                               int32_t depthOrCount, mtl::PixelFormat pixelFormat, uint32_t mips)
{
    mtl::TextureDescriptor d;
    d.pixelFormat = pixelFormat;
    d.width = uint32_t(width);
    d.height = uint32_t(height);
    d.mipmapLevelCount = mips;
    if (dimension == kTexDim3D)
    {
        d.textureType = mtl::TextureType::k3D;
        d.depth = uint32_t(depthOrCount);
    }
    else if (dimension == kTexDimCube)
        d.textureType = mtl::TextureType::kCube;
    else if (dimension == kTexDim2DArray)
    {
        d.textureType = mtl::TextureType::k2DArray;
        d.arrayLength = uint32_t(depthOrCount);
    }
    return d;
}

// One plane's pixels in the upload format: decompressed, converted, or the data itself. Null when the
// conversion fails; a format without a decoder is uploaded black, with one error per upload.
const uint8_t* PixelsToUpload(const uint8_t* pixels, size_t bytes, uint32_t w, uint32_t h, int32_t format,
                              const UploadFormat& upload, bool decompress, std::vector<uint8_t>& converted,
                              bool& reportedUndecodable)
{
    const auto source = TextureFormat(format);
    const int32_t sourceBytes = GetBytesPerPixel(source);
    const int32_t uploadBytes = GetBytesPerPixel(upload.uploadAs);
    if (decompress)
    {
        converted.assign(size_t(w) * h * size_t(uploadBytes), 0);
        // A format without a decoder keeps its storage black, with one error per upload.
        if (!DecompressNativeTextureFormat(source, upload.uploadAs, int32_t(w), int32_t(h), pixels, bytes, int32_t(w),
                                           int32_t(h), converted.data()) &&
            !reportedUndecodable)
        {
            ErrorString(
                FormatToString("Texture format %d cannot be decompressed: the texture stays black", format).c_str());
            reportedUndecodable = true;
        }
        pixels = converted.data();
    }
    else if (source != upload.uploadAs)
    {
        converted.resize(size_t(w) * h * size_t(uploadBytes));
        ImageView from, to;
        from.Init(source, int32_t(w), int32_t(h), int32_t(w) * sourceBytes, const_cast<uint8_t*>(pixels));
        to.Init(upload.uploadAs, int32_t(w), int32_t(h), int32_t(w) * uploadBytes, converted.data());
        if (!BlitImagePixels(from, to, kBlitFilterNone))
            return nullptr;
        pixels = converted.data();
    }
    return pixels;
}
} // namespace

void GfxDeviceMetal::RegisterTexture(TextureID id, std::shared_ptr<mtl::Texture> texture)
{
    if (id == 0)
        return;
    MetalTextureEntry& entry = m_TextureEntries[id];
    entry.texture = std::move(texture);
}

std::shared_ptr<mtl::Texture> GfxDeviceMetal::TextureForId(TextureID id) const
{
    auto it = m_TextureEntries.find(id);
    return it == m_TextureEntries.end() ? nullptr : it->second.texture;
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    m_TextureEntries.erase(texture);
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t /*dimension*/)
{
    if (nativeTexture == nullptr)
        return;
    if (std::shared_ptr<mtl::Texture> retained = static_cast<mtl::Texture*>(nativeTexture)->weak_from_this().lock())
        RegisterTexture(texture, std::move(retained));
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    m_TextureEntries.erase(texture);
}

void* GfxDeviceMetal::GetNativeTexturePointer(TextureID texture) const
{
    return TextureForId(texture).get();
}

void GfxDeviceMetal::SetTextureDebugLabel(TextureID texture, const char* label)
{
    if (auto t = TextureForId(texture); t && label)
        t->SetLabel(label);
}

void GfxDeviceMetal::UploadTexture2D(TextureID id, const TextureUpload2DDesc& upload)
{
    if (upload.dataSize < 0)
        return;
    UploadTexture(id, kTexDim2D, upload.width, upload.height, 1, upload.format, upload.data, size_t(upload.dataSize),
                  size_t(upload.dataSize), upload.mipCount, upload.colorSpace);
}

bool GfxDeviceMetal::UploadTextureCube(TextureID id, const uint8_t* data, int64_t dataSize, int32_t faceDataSize,
                                       int32_t size, int32_t format, int32_t mipCount, uint32_t /*uploadFlags*/,
                                       int32_t colorSpace)
{
    if (dataSize < 0 || faceDataSize <= 0)
        return false;
    return UploadTexture(id, kTexDimCube, size, size, 1, format, data, size_t(dataSize), size_t(faceDataSize), mipCount,
                         colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID id, const GfxBulkData& data, int32_t width, int32_t height,
                                     int32_t depth, int32_t format, int32_t mipCount, uint32_t /*uploadFlags*/)
{
    const GfxBulkDataReleaser release(data);
    const auto size = size_t(data.ByteCount());
    UploadTexture(id, kTexDim3D, width, height, depth, format, static_cast<const uint8_t*>(data.bytes), size, size,
                  mipCount, 0);
}

bool GfxDeviceMetal::UploadTexture(TextureID id, TextureDimension dimension, int32_t width, int32_t height,
                                   int32_t depthOrCount, int32_t format, const uint8_t* data, size_t dataSize,
                                   size_t sliceStride, int32_t mipCount, int32_t colorSpace)
{
    if (width <= 0 || height <= 0 || depthOrCount <= 0 || id == 0)
        return false;
    // Cube arrays are refused: the capabilities never report them.
    if (dimension != kTexDim2D && dimension != kTexDim3D && dimension != kTexDimCube && dimension != kTexDim2DArray)
        return false;
    UploadFormat upload;
    const bool decompress = IsCompressedFormatUnsupported(TextureFormat(format));
    if (decompress)
    {
        PrintDecompressionWarning(TextureFormat(format));
        upload = {mtl::PixelFormat::kRGBA8Unorm, mtl::PixelFormat::kRGBA8Unorm_sRGB, kTexFormatRGBA32};
    }
    else if (!UploadFormatFor(format, &upload))
    {
        ErrorString("Metal: texture format is not uploaded by this device");
        return false;
    }
    const bool volume = dimension == kTexDim3D;
    uint32_t levels = 1;
    for (uint32_t largest = uint32_t(std::max({width, height, volume ? depthOrCount : 1})); largest > 1; largest /= 2)
        ++levels;
    const uint32_t mips = std::clamp<uint32_t>(uint32_t(std::max(1, mipCount)), 1, levels);
    auto it = m_TextureEntries.find(id);
    if (it == m_TextureEntries.end() || !it->second.texture)
    {
        // Volumes are always linear.
        auto texture = m_Device->NewTexture(UploadTextureDescriptor(
            dimension, width, height, depthOrCount, colorSpace == 1 && !volume ? upload.srgb : upload.linear, mips));
        if (!texture)
        {
            m_TextureEntries.erase(id);
            return false;
        }
        RegisterTexture(id, texture);
        it = m_TextureEntries.find(id);
    }
    const std::shared_ptr<mtl::Texture>& texture = it->second.texture;
    const auto source = TextureFormat(format);
    const int32_t uploadBytes = GetBytesPerPixel(upload.uploadAs);
    const uint32_t slices = dimension == kTexDimCube ? 6u : dimension == kTexDim2DArray ? uint32_t(depthOrCount) : 1u;
    std::vector<uint8_t> converted;
    bool reportedUndecodable = false;
    for (uint32_t slice = 0; slice < std::min(slices, texture->ImageCount(0)); ++slice)
    {
        // The data is untrusted in size: a plane is uploaded only while it lies wholly inside.
        if (slice > 0 && (sliceStride == 0 || slice > dataSize / sliceStride))
            break;
        size_t at = size_t(slice) * sliceStride;
        bool inside = true;
        for (uint32_t level = 0; inside && level < std::min(mips, texture->MipmapLevelCount()); ++level)
        {
            const uint32_t w = texture->LevelWidth(level), h = texture->LevelHeight(level);
            const size_t bytes = size_t(ComputeImageSize(int32_t(w), int32_t(h), source));
            const uint32_t planes = volume ? texture->LevelDepth(level) : 1;
            for (uint32_t plane = 0; plane < planes; ++plane)
            {
                if (!data || at > dataSize || bytes > dataSize - at)
                {
                    inside = false;
                    break;
                }
                const uint8_t* pixels =
                    PixelsToUpload(data + at, bytes, w, h, format, upload, decompress, converted, reportedUndecodable);
                if (!pixels)
                {
                    inside = false;
                    break;
                }
                texture->ReplaceRegion({0, 0, w, h}, level, volume ? plane : slice, pixels,
                                       size_t(w) * size_t(uploadBytes));
                at += bytes;
            }
        }
    }
    return true;
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID id, const GfxBulkData& data, int32_t mipLevel, int32_t x,
                                            int32_t y, int32_t width, int32_t height, int32_t /*format*/,
                                            int32_t /*colorSpace*/)
{
    const GfxBulkDataReleaser release(data);
    const std::shared_ptr<mtl::Texture> texture = TextureForId(id);
    if (!texture || !data.bytes || x < 0 || y < 0 || width <= 0 || height <= 0 || mipLevel < 0 ||
        uint32_t(mipLevel) >= texture->MipmapLevelCount())
        return;
    const size_t rowBytes = size_t(width) * texture->BytesPerSample();
    if (rowBytes * size_t(height) > size_t(data.size))
        return;
    texture->ReplaceRegion({uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height)}, uint32_t(mipLevel),
                           static_cast<const uint8_t*>(data.bytes), rowBytes);
}

void GfxDeviceMetal::SetTextureSamplingParams(TextureID id, const TextureSamplingDesc& sampling)
{
    auto it = m_TextureEntries.find(id);
    if (it == m_TextureEntries.end())
        return;
    it->second.sampler =
        SamplerKey{uint8_t(sampling.filter), uint8_t(sampling.wrap), uint8_t(std::clamp(sampling.anisotropy, 0, 255)),
                   uint8_t(sampling.hasMipMaps ? 1 : 0)};
}

std::shared_ptr<mtl::SamplerState> GfxDeviceMetal::SamplerStateFor(const SamplerKey& key)
{
    auto it = m_Samplers.find(key);
    if (it != m_Samplers.end())
        return it->second;
    mtl::SamplerDescriptor d;
    d.minFilter = d.magFilter = key.filter == 0 ? mtl::SamplerFilter::kNearest : mtl::SamplerFilter::kLinear;
    d.mipFilter = key.filter == 2 ? mtl::SamplerMipFilter::kLinear : mtl::SamplerMipFilter::kNearest;
    if (key.anisotropy != 0)
        d.maxAnisotropy = std::min<uint32_t>(key.anisotropy, 16);
    d.sAddressMode = d.tAddressMode = d.rAddressMode =
        key.wrap == 0 ? mtl::SamplerAddressMode::kRepeat : mtl::SamplerAddressMode::kClampToEdge;
    char label[40];
    std::snprintf(label, sizeof label, "Sampler_flt%i_wrap%i", key.filter, key.wrap);
    d.label = label;
    auto state = m_Device->NewSamplerState(d);
    m_Samplers.emplace(key, state);
    return state;
}

void GfxDeviceMetal::BindTexture(int stage, int unit, TextureID id)
{
    auto it = m_TextureEntries.find(id);
    if (it == m_TextureEntries.end() || !m_RenderEncoder)
        return;
    auto sampler = SamplerStateFor(it->second.sampler);
    if (stage == 2)
    {
        m_RenderEncoder->SetFragmentTexture(it->second.texture, unit);
        m_RenderEncoder->SetFragmentSamplerState(sampler, unit);
    }
    else if (stage == 1)
    {
        m_RenderEncoder->SetVertexTexture(it->second.texture, unit);
        m_RenderEncoder->SetVertexSamplerState(sampler, unit);
    }
    else
        return;
    m_TextureBindings[stage][unit] = int32_t(id);
}

void GfxDeviceMetal::SetTextures(int32_t shaderStage, int32_t count, const TextureBinding* textures)
{
    if (shaderStage < 0 || shaderStage >= kShaderStages || !textures)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const TextureBinding& binding = textures[i];
        if (binding.textureUnit < 0 || binding.textureUnit >= kTextureUnits)
            continue;
        if (m_TextureBindingsDirty || m_TextureBindings[shaderStage][binding.textureUnit] != int32_t(binding.texture))
            BindTexture(shaderStage, binding.textureUnit, binding.texture);
    }
}
