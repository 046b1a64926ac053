#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Image/RowConverter.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// The conversion rules written out per channel, apart from the kernels: a pixel as four channels in
// 0..255 (integer formats) or as floats (float and half formats), with a flag per present channel.
struct Channels
{
    bool isFloat = false;
    double v[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    bool has[4] = {false, false, false, false};
};

const TextureFormat kFormats[] = {kTexFormatAlpha8,   kTexFormatARGB4444,  kTexFormatRGB24,     kTexFormatRGBA32,
                                  kTexFormatARGB32,   kTexFormatARGBFloat, kTexFormatRGB565,    kTexFormatBGR24,
                                  kTexFormatRGBA4444, kTexFormatBGRA32,    kTexFormatRHalf,     kTexFormatRGHalf,
                                  kTexFormatRGBAHalf, kTexFormatRFloat,    kTexFormatRGFloat,   kTexFormatRGBAFloat,
                                  kTexFormatRGBFloat, kTexFormatABGR32,    kTexFormatLuminance8};

struct Layout
{
    int bytes;
    bool isFloat, isHalf;
    // For float and half formats: the channel of each component; for byte formats the channel of each
    // byte (-1 none); packed formats are handled apart.
    std::vector<int> order;
};

Layout LayoutOf(TextureFormat f)
{
    switch (f)
    {
    case kTexFormatAlpha8:
        return {1, false, false, {3}};
    case kTexFormatLuminance8:
        return {1, false, false, {}};
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    case kTexFormatRGB565:
        return {2, false, false, {}};
    case kTexFormatRGB24:
        return {3, false, false, {0, 1, 2}};
    case kTexFormatBGR24:
        return {3, false, false, {2, 1, 0}};
    case kTexFormatRGBA32:
        return {4, false, false, {0, 1, 2, 3}};
    case kTexFormatARGB32:
        return {4, false, false, {3, 0, 1, 2}};
    case kTexFormatBGRA32:
        return {4, false, false, {2, 1, 0, 3}};
    case kTexFormatABGR32:
        return {4, false, false, {3, 2, 1, 0}};
    case kTexFormatRHalf:
        return {2, false, true, {0}};
    case kTexFormatRGHalf:
        return {4, false, true, {0, 1}};
    case kTexFormatRGBAHalf:
        return {8, false, true, {0, 1, 2, 3}};
    case kTexFormatRFloat:
        return {4, true, false, {0}};
    case kTexFormatRGFloat:
        return {8, true, false, {0, 1}};
    case kTexFormatRGBFloat:
        return {12, true, false, {0, 1, 2}};
    case kTexFormatRGBAFloat:
        return {16, true, false, {0, 1, 2, 3}};
    default:
        return {16, true, false, {3, 0, 1, 2}}; // ARGBFloat
    }
}

int Replicate(int value, int bits)
{
    return bits == 4 ? value * 17 : bits == 5 ? (value << 3) | (value >> 2) : (value << 2) | (value >> 4);
}

Channels Decode(TextureFormat f, const uint8_t* p)
{
    Channels c;
    const Layout layout = LayoutOf(f);
    const int word = p[0] | (layout.bytes > 1 ? p[1] << 8 : 0);
    if (layout.isFloat || layout.isHalf)
    {
        c.isFloat = true;
        for (size_t k = 0; k < layout.order.size(); ++k)
        {
            double value;
            if (layout.isHalf)
            {
                uint16_t h;
                std::memcpy(&h, p + 2 * k, 2);
                value = HalfToFloat(h);
            }
            else
            {
                float v;
                std::memcpy(&v, p + 4 * k, 4);
                value = v;
            }
            c.v[layout.order[k]] = value;
            c.has[layout.order[k]] = true;
        }
        return c;
    }
    const auto set = [&](int channel, int value)
    {
        c.v[channel] = value;
        c.has[channel] = true;
    };
    if (f == kTexFormatLuminance8)
    {
        for (int ch = 0; ch < 3; ++ch)
            set(ch, p[0]);
    }
    else if (f == kTexFormatARGB4444)
    {
        set(3, Replicate(word >> 12, 4));
        set(0, Replicate((word >> 8) & 15, 4));
        set(1, Replicate((word >> 4) & 15, 4));
        set(2, Replicate(word & 15, 4));
    }
    else if (f == kTexFormatRGBA4444)
    {
        set(0, Replicate(word >> 12, 4));
        set(1, Replicate((word >> 8) & 15, 4));
        set(2, Replicate((word >> 4) & 15, 4));
        set(3, Replicate(word & 15, 4));
    }
    else if (f == kTexFormatRGB565)
    {
        set(0, Replicate(word >> 11, 5));
        set(1, Replicate((word >> 5) & 63, 6));
        set(2, Replicate(word & 31, 5));
    }
    else
    {
        for (size_t b = 0; b < layout.order.size(); ++b)
            set(layout.order[b], p[b]);
    }
    return c;
}

// The channels as the ARGB32 step leaves them: integers, absent alpha opaque, absent colour 0 (from
// Alpha8) or, from floats, 255.
void ToBytes(Channels& c)
{
    if (c.isFloat)
    {
        for (int ch = 0; ch < 4; ++ch)
        {
            const float v = float(c.v[ch]);
            c.v[ch] = !c.has[ch] ? 255 : !(v >= 0.0f) ? 0 : int(std::min(v, 1.0f) * 255.0f + 0.5f);
            c.has[ch] = true;
        }
        c.isFloat = false;
        return;
    }
    for (int ch = 0; ch < 4; ++ch)
    {
        if (!c.has[ch])
            c.v[ch] = ch == 3 ? 255 : 0;
        c.has[ch] = true;
    }
}

uint16_t HalfOf(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return FloatToHalfFast(v);
}

Bytes Encode(TextureFormat f, Channels c)
{
    const Layout layout = LayoutOf(f);
    Bytes out(size_t(layout.bytes), 0);
    if (layout.isFloat || layout.isHalf)
    {
        const bool fromBytes = !c.isFloat;
        for (size_t k = 0; k < layout.order.size(); ++k)
        {
            const int ch = layout.order[k];
            float value = !c.has[ch] ? 1.0f : fromBytes ? float(int(c.v[ch])) * 0.003921569f : float(c.v[ch]);
            if (layout.isHalf)
            {
                const uint16_t h = HalfOf(value);
                std::memcpy(out.data() + 2 * k, &h, 2);
            }
            else
                std::memcpy(out.data() + 4 * k, &value, 4);
        }
        return out;
    }
    ToBytes(c);
    const int r = int(c.v[0]), g = int(c.v[1]), b = int(c.v[2]), a = int(c.v[3]);
    int word = 0;
    if (f == kTexFormatLuminance8)
        out[0] = uint8_t(int(float(r) * 0.299f) + int(float(g) * 0.587f) + int(float(b) * 0.114f));
    else if (f == kTexFormatARGB4444)
        word = ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    else if (f == kTexFormatRGBA4444)
        word = ((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4);
    else if (f == kTexFormatRGB565)
        word = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    else
    {
        for (size_t i = 0; i < layout.order.size(); ++i)
            out[i] = uint8_t(c.v[layout.order[i]]);
    }
    if (layout.bytes == 2)
    {
        out[0] = uint8_t(word);
        out[1] = uint8_t(word >> 8);
    }
    return out;
}

// Float and half values as a channel copy: bit-exact between equal kinds.
Bytes Expected(TextureFormat from, const uint8_t* pixel, TextureFormat to)
{
    Channels c = Decode(from, pixel);
    const Layout toLayout = LayoutOf(to);
    const bool toFloat = toLayout.isFloat || toLayout.isHalf;
    if (c.isFloat && !toFloat)
        ToBytes(c);
    else if (!c.isFloat && toFloat)
        ToBytes(c);
    return Encode(to, c);
}

Bytes RandomPixels(TextureFormat format, int count, std::mt19937& random)
{
    const Layout layout = LayoutOf(format);
    Bytes bytes(size_t(layout.bytes) * count);
    std::uniform_real_distribution<float> values(-0.25f, 1.5f);
    for (int i = 0; i < count; ++i)
    {
        uint8_t* p = bytes.data() + size_t(i) * layout.bytes;
        if (layout.isFloat)
        {
            for (size_t k = 0; k < layout.order.size(); ++k)
            {
                const float v = values(random);
                std::memcpy(p + 4 * k, &v, 4);
            }
        }
        else if (layout.isHalf)
        {
            for (size_t k = 0; k < layout.order.size(); ++k)
            {
                const uint16_t h = FloatToHalfFast(values(random));
                std::memcpy(p + 2 * k, &h, 2);
            }
        }
        else
        {
            for (int b = 0; b < layout.bytes; ++b)
                p[b] = uint8_t(random());
        }
    }
    return bytes;
}

Bytes Convert(TextureFormat from, const Bytes& source, TextureFormat to, int count)
{
    RowConverter converter = GetRowConverter(from, to);
    EXPECT_TRUE(converter.IsValid()) << from << " to " << to;
    Bytes out(size_t(LayoutOf(to).bytes) * count + 1, 0xEE);
    PixelRowJob job{};
    job.destination = out.data();
    job.source = source.data();
    job.count = uint64_t(count);
    converter.Run(job);
    EXPECT_EQ(out.back(), 0xEE) << from << " to " << to << " wrote past the row";
    out.pop_back();
    return out;
}

TEST(PixelConversion, EveryOrderedPairFollowsTheChannelRules)
{
    BuildLuminanceTable();
    std::mt19937 random(56);
    constexpr int kCount = 37;
    for (TextureFormat from : kFormats)
    {
        const Bytes source = RandomPixels(from, kCount, random);
        for (TextureFormat to : kFormats)
        {
            if (from == to)
                continue;
            const Bytes got = Convert(from, source, to, kCount);
            const int toBytes = LayoutOf(to).bytes;
            for (int i = 0; i < kCount; ++i)
            {
                const Bytes expected = Expected(from, source.data() + size_t(i) * LayoutOf(from).bytes, to);
                ASSERT_EQ(Bytes(got.begin() + i * toBytes, got.begin() + (i + 1) * toBytes), expected)
                    << "pixel " << i << " of " << from << " to " << to;
            }
        }
    }
}

TEST(PixelConversion, NamedValues)
{
    BuildLuminanceTable();
    const auto half = [](uint16_t h) { return Bytes{uint8_t(h), uint8_t(h >> 8)}; };
    const auto floats = [](float v)
    {
        Bytes b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    const struct
    {
        TextureFormat from;
        Bytes source;
        TextureFormat to;
        Bytes expected;
    } cases[] = {
        {kTexFormatARGB4444, {0x21, 0x84}, kTexFormatARGB32, {0x88, 0x44, 0x22, 0x11}},
        {kTexFormatRGB565, {0x00, 0xF8}, kTexFormatARGB32, {255, 255, 0, 0}},
        {kTexFormatRGB565, {0x00, 0xF8}, kTexFormatARGB4444, {0x00, 0xFF}},
        {kTexFormatARGB32, {0x80, 0xFF, 0x7F, 0x01}, kTexFormatRGB565, {0xE0, 0xFB}},
        {kTexFormatRGB24, {255, 255, 255}, kTexFormatLuminance8, {254}},
        {kTexFormatRGB24, {0, 0, 0}, kTexFormatLuminance8, {0}},
        {kTexFormatAlpha8, {0x80}, kTexFormatRGBA32, {0, 0, 0, 0x80}},
        {kTexFormatRGB24, {1, 2, 3}, kTexFormatRGBA32, {1, 2, 3, 255}},
        {kTexFormatRFloat, floats(-0.5f), kTexFormatARGB32, {255, 0, 255, 255}},
        {kTexFormatRFloat, floats(2.0f), kTexFormatARGB32, {255, 255, 255, 255}},
        {kTexFormatRFloat, floats(0.5f), kTexFormatRGBAHalf, {0x00, 0x38, 0x00, 0x3C, 0x00, 0x3C, 0x00, 0x3C}},
        {kTexFormatRGBAHalf, {1, 2, 3, 4, 5, 6, 7, 8}, kTexFormatRHalf, half(0x0201)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.from, c.source, c.to, 1), c.expected) << c.from << " to " << c.to;

    const Bytes alpha = Convert(kTexFormatARGB32, {255, 0, 0, 0}, kTexFormatRGBAFloat, 1);
    float a;
    std::memcpy(&a, alpha.data() + 12, 4);
    EXPECT_EQ(a, 1.0f);
}

TEST(PixelConversion, OnlyTheTablesPairsAreDirect)
{
    EXPECT_NE(LookupPixelKernel(kTexFormatRGB565, kTexFormatBGR24, kPixelKernelConvert), nullptr);
    EXPECT_NE(LookupPixelKernel(kTexFormatRGBA32, kTexFormatABGR32, kPixelKernelConvert), nullptr);
    EXPECT_EQ(LookupPixelKernel(kTexFormatRGB24, kTexFormatBGR24, kPixelKernelConvert), nullptr);
    EXPECT_EQ(LookupPixelKernel(kTexFormatAlpha8, kTexFormatRGBA32, kPixelKernelConvert), nullptr);
    EXPECT_FALSE(GetRowConverter(kTexFormatRGBA32, TextureFormat(21)).IsValid());
}
} // namespace
