#include "Platform/Metal/Texture.h"

#include <algorithm>
#include <cstring>

namespace mtl
{
TextureDescriptor TextureDescriptor::Texture2D(PixelFormat format, std::uint32_t width, std::uint32_t height,
                                               bool mipmapped)
{
    TextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped)
    {
        std::uint32_t largest = std::max(width, height);
        descriptor.mipmapLevelCount = 1;
        while (largest > 1)
        {
            largest /= 2;
            ++descriptor.mipmapLevelCount;
        }
    }
    return descriptor;
}

Texture::Texture(const TextureDescriptor& descriptor) : m_Descriptor(descriptor)
{
    m_Levels.resize(descriptor.mipmapLevelCount);
    for (std::uint32_t level = 0; level < descriptor.mipmapLevelCount; ++level)
        m_Levels[level].assign(ImageBytes(level) * ImageCount(level), 0);
}

std::uint32_t Texture::LevelDepth(std::uint32_t level) const
{
    return m_Descriptor.textureType == TextureType::k3D ? std::max(1u, m_Descriptor.depth >> level) : 1u;
}

std::uint32_t Texture::ImageCount(std::uint32_t level) const
{
    switch (m_Descriptor.textureType)
    {
    case TextureType::kCube:
        return 6;
    case TextureType::k2DArray:
        return m_Descriptor.arrayLength;
    case TextureType::k3D:
        return LevelDepth(level);
    default:
        return 1;
    }
}

std::size_t Texture::ImageBytes(std::uint32_t level) const
{
    return std::size_t(LevelWidth(level)) * LevelHeight(level) * m_Descriptor.sampleCount * BytesPerSample();
}

std::uint8_t* Texture::ImageData(std::uint32_t level, std::uint32_t image)
{
    return m_Levels[level].data() + std::min(image, ImageCount(level) - 1) * ImageBytes(level);
}

const std::uint8_t* Texture::ImageData(std::uint32_t level, std::uint32_t image) const
{
    return m_Levels[level].data() + std::min(image, ImageCount(level) - 1) * ImageBytes(level);
}

std::uint32_t Texture::LevelWidth(std::uint32_t level) const
{
    return std::max(1u, m_Descriptor.width >> level);
}

std::uint32_t Texture::LevelHeight(std::uint32_t level) const
{
    return std::max(1u, m_Descriptor.height >> level);
}

bool Texture::RegionFits(const Region& region, std::uint32_t level) const
{
    if (level >= m_Levels.size() || m_Descriptor.sampleCount != 1)
        return false;
    const std::uint64_t right = std::uint64_t(region.x) + region.width;
    const std::uint64_t bottom = std::uint64_t(region.y) + region.height;
    return right <= LevelWidth(level) && bottom <= LevelHeight(level);
}

bool Texture::GetBytes(void* destination, std::size_t bytesPerRow, const Region& region, std::uint32_t level) const
{
    const std::size_t rowBytes = std::size_t(region.width) * BytesPerSample();
    if (!RegionFits(region, level) || bytesPerRow < rowBytes)
        return false;
    const std::size_t pitch = std::size_t(LevelWidth(level)) * BytesPerSample();
    auto* out = static_cast<std::uint8_t*>(destination);
    for (std::uint32_t row = 0; row < region.height; ++row)
    {
        const std::uint8_t* in = m_Levels[level].data() + (region.y + row) * pitch + region.x * BytesPerSample();
        std::memcpy(out + row * bytesPerRow, in, rowBytes);
    }
    return true;
}

bool Texture::ReplaceRegion(const Region& region, std::uint32_t level, const void* source, std::size_t bytesPerRow)
{
    return ReplaceRegion(region, level, 0, source, bytesPerRow);
}

bool Texture::ReplaceRegion(const Region& region, std::uint32_t level, std::uint32_t image, const void* source,
                            std::size_t bytesPerRow)
{
    const std::size_t rowBytes = std::size_t(region.width) * BytesPerSample();
    if (!RegionFits(region, level) || bytesPerRow < rowBytes || image >= ImageCount(level))
        return false;
    const std::size_t pitch = std::size_t(LevelWidth(level)) * BytesPerSample();
    const auto* in = static_cast<const std::uint8_t*>(source);
    for (std::uint32_t row = 0; row < region.height; ++row)
    {
        std::uint8_t* out = ImageData(level, image) + (region.y + row) * pitch + region.x * BytesPerSample();
        std::memcpy(out, in + row * bytesPerRow, rowBytes);
    }
    return true;
}

std::vector<std::uint8_t> CopyPixelsAsRGBA8(const Texture& texture)
{
    if (!IsColorFormat(texture.Format()) || texture.SampleCount() != 1)
        return {};
    std::vector<std::uint8_t> pixels(std::size_t(texture.Width()) * texture.Height() * 4);
    std::memcpy(pixels.data(), texture.LevelData(0), pixels.size());
    const bool bgra = texture.Format() == PixelFormat::kBGRA8Unorm || texture.Format() == PixelFormat::kBGRA8Unorm_sRGB;
    if (bgra)
    {
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            std::swap(pixels[i], pixels[i + 2]);
    }
    return pixels;
}
} // namespace mtl
