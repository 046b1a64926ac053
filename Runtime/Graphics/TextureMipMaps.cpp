#include "Runtime/Graphics/TextureMipMaps.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace texturemipmapsdetail
{
enum class ChannelKind
{
    kNone,
    kBytes,
    kPacked16,
    kHalf,
    kFloat,
};

struct ChannelLayout
{
    ChannelKind kind = ChannelKind::kNone;
    int32_t channels = 0;
    // Packed 16-bit words: each field's lowest bit and width.
    int32_t shift[4] = {};
    int32_t bits[4] = {};
};

ChannelLayout LayoutOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
    case kTexFormatBGRA32:
        return {ChannelKind::kBytes, GetBytesPerPixel(format), {}, {}};
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
        return {ChannelKind::kPacked16, 4, {0, 4, 8, 12}, {4, 4, 4, 4}};
    case kTexFormatRGB565:
        return {ChannelKind::kPacked16, 3, {0, 5, 11, 0}, {5, 6, 5, 0}};
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
        return {ChannelKind::kHalf, GetBytesPerPixel(format) / 2, {}, {}};
    case kTexFormatARGBFloat:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBAFloat:
    case kTexFormatRGBFloat:
        return {ChannelKind::kFloat, GetBytesPerPixel(format) / 4, {}, {}};
    default:
        return {};
    }
}

// One pixel's channels, widened for averaging.
struct Sample
{
    uint32_t integer[16];
    float real[4];
};

void Decode(const ChannelLayout& layout, const uint8_t* pixel, Sample& sample)
{
    switch (layout.kind)
    {
    case ChannelKind::kBytes:
        for (int32_t c = 0; c < layout.channels; ++c)
            sample.integer[c] = pixel[c];
        break;
    case ChannelKind::kPacked16:
    {
        const uint32_t word = uint32_t(pixel[0]) | (uint32_t(pixel[1]) << 8);
        for (int32_t c = 0; c < layout.channels; ++c)
            sample.integer[c] = (word >> layout.shift[c]) & ((1u << layout.bits[c]) - 1u);
        break;
    }
    case ChannelKind::kHalf:
        for (int32_t c = 0; c < layout.channels; ++c)
        {
            uint16_t half;
            std::memcpy(&half, pixel + 2 * c, 2);
            sample.real[c] = HalfToFloat(half);
        }
        break;
    case ChannelKind::kFloat:
        std::memcpy(sample.real, pixel, size_t(4 * layout.channels));
        break;
    case ChannelKind::kNone:
        break;
    }
}

void Encode(const ChannelLayout& layout, const Sample& sample, uint8_t* pixel)
{
    switch (layout.kind)
    {
    case ChannelKind::kBytes:
        for (int32_t c = 0; c < layout.channels; ++c)
            pixel[c] = uint8_t(sample.integer[c]);
        break;
    case ChannelKind::kPacked16:
    {
        uint32_t word = 0;
        for (int32_t c = 0; c < layout.channels; ++c)
            word |= sample.integer[c] << layout.shift[c];
        pixel[0] = uint8_t(word);
        pixel[1] = uint8_t(word >> 8);
        break;
    }
    case ChannelKind::kHalf:
        for (int32_t c = 0; c < layout.channels; ++c)
        {
            const uint16_t half = FloatToHalfFast(sample.real[c]);
            std::memcpy(pixel + 2 * c, &half, 2);
        }
        break;
    case ChannelKind::kFloat:
        std::memcpy(pixel, sample.real, size_t(4 * layout.channels));
        break;
    case ChannelKind::kNone:
        break;
    }
}

// The mean of a and b, into a; integers truncate.
void AveragePair(const ChannelLayout& layout, Sample& a, const Sample& b)
{
    for (int32_t c = 0; c < layout.channels; ++c)
    {
        if (layout.kind == ChannelKind::kHalf || layout.kind == ChannelKind::kFloat)
            a.real[c] = (a.real[c] + b.real[c]) * 0.5f;
        else
            a.integer[c] = (a.integer[c] + b.integer[c]) >> 1;
    }
}

struct LevelView
{
    uint8_t* data;
    int32_t width, height, depth, pixelBytes;

    uint8_t* At(int32_t x, int32_t y, int32_t z) const
    {
        return data + ((int64_t(z) * height + y) * width + x) * pixelBytes;
    }
};

// The mean of the pixels of the source that the destination pixel covers: pairs along x, then y, then
// z. A side of 1 has no pair on that axis.
void Reduce(const ChannelLayout& layout, const LevelView& source, const LevelView& destination)
{
    for (int32_t z = 0; z < destination.depth; ++z)
        for (int32_t y = 0; y < destination.height; ++y)
            for (int32_t x = 0; x < destination.width; ++x)
            {
                const int32_t x0 = std::min(2 * x, source.width - 1), x1 = std::min(2 * x + 1, source.width - 1);
                const int32_t y0 = std::min(2 * y, source.height - 1), y1 = std::min(2 * y + 1, source.height - 1);
                const int32_t z0 = std::min(2 * z, source.depth - 1), z1 = std::min(2 * z + 1, source.depth - 1);
                Sample planes[2];
                for (int32_t p = 0; p < 2; ++p)
                {
                    const int32_t sz = p == 0 ? z0 : z1;
                    Sample rows[2];
                    for (int32_t r = 0; r < 2; ++r)
                    {
                        const int32_t sy = r == 0 ? y0 : y1;
                        Sample right;
                        Decode(layout, source.At(x0, sy, sz), rows[r]);
                        Decode(layout, source.At(x1, sy, sz), right);
                        if (x1 != x0)
                            AveragePair(layout, rows[r], right);
                    }
                    if (y1 != y0)
                        AveragePair(layout, rows[0], rows[1]);
                    planes[p] = rows[0];
                }
                if (z1 != z0)
                    AveragePair(layout, planes[0], planes[1]);
                Encode(layout, planes[0], destination.At(x, y, z));
            }
}
} // namespace texturemipmapsdetail

int64_t ComputeVolumeLevelSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t level)
{
    const int64_t w = std::max(1, width >> level), h = std::max(1, height >> level), d = std::max(1, depth >> level);
    return w * h * d * GetBytesPerPixel(format);
}

int64_t ComputeVolumeMipChainSize(int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount)
{
    int64_t total = 0;
    for (int32_t level = 0; level < mipCount; ++level)
        total += ComputeVolumeLevelSize(width, height, depth, format, level);
    return total;
}

void BuildMipMaps(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format, int32_t mipCount)
{
    if (width <= 0 || height <= 0)
    {
        WarningString(
            FormatToString("Invalid width (%d) or height (%d) used for creating mipmaps.", width, height).c_str());
        return;
    }
    using namespace texturemipmapsdetail;
    const ChannelLayout layout = LayoutOf(format);
    if (layout.kind == ChannelKind::kNone || data == nullptr || depth <= 0)
        return;
    const int32_t pixelBytes = GetBytesPerPixel(format);
    LevelView source{data, width, height, depth, pixelBytes};
    for (int32_t level = 1; level < mipCount; ++level)
    {
        LevelView destination{source.data + ComputeVolumeLevelSize(width, height, depth, format, level - 1),
                              std::max(1, width >> level), std::max(1, height >> level), std::max(1, depth >> level),
                              pixelBytes};
        Reduce(layout, source, destination);
        source = destination;
    }
}
