#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/PixelFormat.h"

namespace mtl
{
enum class TextureType : std::uint32_t
{
    k2D = 2,
    k2DArray = 3,
    k2DMultisample = 4,
    kCube = 5,
    k3D = 7,
};

enum TextureUsage : std::uint32_t
{
    kTextureUsageShaderRead = 1u << 0,
    kTextureUsageShaderWrite = 1u << 1,
    kTextureUsageRenderTarget = 1u << 2,
};

struct TextureDescriptor
{
    TextureType textureType = TextureType::k2D;
    PixelFormat pixelFormat = PixelFormat::kRGBA8Unorm;
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint32_t depth = 1;
    std::uint32_t mipmapLevelCount = 1;
    std::uint32_t sampleCount = 1;
    std::uint32_t arrayLength = 1;
    std::uint32_t usage = kTextureUsageShaderRead;

    // A 2D descriptor; mipmapped asks for the whole chain down to 1×1.
    static TextureDescriptor Texture2D(PixelFormat format, std::uint32_t width, std::uint32_t height, bool mipmapped);
};

struct Origin
{
    std::uint32_t x = 0, y = 0;
};

struct Region
{
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

// A texture with real pixel memory: every mip level holds its images (one for 2D, the six faces of a cube,
// the slices of an array, the depth planes of a 3D texture at that level) one after the other, each of
// width × height × samples samples, a pixel's samples side by side, rows without padding. The "GPU" worker writes it
// while executing command buffers; the CPU reads and writes it when no committed work uses it, as on the device.
// Shared ownership stands for retaining: a holder of the bare texture (a native handle) retains it through
// weak_from_this.
class Texture : public std::enable_shared_from_this<Texture>
{
public:
    explicit Texture(const TextureDescriptor& descriptor);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureType Type() const { return m_Descriptor.textureType; }
    PixelFormat Format() const { return m_Descriptor.pixelFormat; }
    std::uint32_t Width() const { return m_Descriptor.width; }
    std::uint32_t Height() const { return m_Descriptor.height; }
    std::uint32_t Depth() const { return m_Descriptor.depth; }
    std::uint32_t MipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    std::uint32_t SampleCount() const { return m_Descriptor.sampleCount; }
    std::uint32_t ArrayLength() const { return m_Descriptor.arrayLength; }
    std::uint32_t Usage() const { return m_Descriptor.usage; }

    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    std::uint32_t LevelWidth(std::uint32_t level) const;
    std::uint32_t LevelHeight(std::uint32_t level) const;
    std::uint32_t LevelDepth(std::uint32_t level) const;
    // Faces, array slices or depth planes of a level.
    std::uint32_t ImageCount(std::uint32_t level) const;

    // Copies a region of one level out of / into the texture, rows bytesPerRow apart; false (nothing
    // copied) for a region outside the level, a short row pitch or a multisample texture.
    bool GetBytes(void* destination, std::size_t bytesPerRow, const Region& region, std::uint32_t level) const;
    bool ReplaceRegion(const Region& region, std::uint32_t level, const void* source, std::size_t bytesPerRow);
    // Into one image of a level: a cube face, an array slice or a depth plane.
    bool ReplaceRegion(const Region& region, std::uint32_t level, std::uint32_t image, const void* source,
                       std::size_t bytesPerRow);

    // Raw sample memory of a level (its first image), for the executing "GPU".
    std::uint8_t* LevelData(std::uint32_t level) { return m_Levels[level].data(); }
    const std::uint8_t* LevelData(std::uint32_t level) const { return m_Levels[level].data(); }
    // One image of a level; clamped to the last image.
    std::uint8_t* ImageData(std::uint32_t level, std::uint32_t image);
    const std::uint8_t* ImageData(std::uint32_t level, std::uint32_t image) const;
    std::size_t BytesPerSample() const { return BytesPerPixel(m_Descriptor.pixelFormat); }

private:
    bool RegionFits(const Region& region, std::uint32_t level) const;
    std::size_t ImageBytes(std::uint32_t level) const;

    TextureDescriptor m_Descriptor;
    std::string m_Label;
    std::vector<std::vector<std::uint8_t>> m_Levels;
};

// Level 0 of a single-sample colour texture as rows of R, G, B, A bytes (sRGB formats keep their
// encoded values), top row first; empty for any other texture.
std::vector<std::uint8_t> CopyPixelsAsRGBA8(const Texture& texture);
} // namespace mtl
