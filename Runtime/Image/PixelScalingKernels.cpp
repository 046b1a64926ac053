#include <cstring>

#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Image/PixelKernelTables.h"

// Scaling kernels: column c0 = x >> 16 and its right neighbour, blended by the column fraction, in
// both rows, then between the rows. The neighbour is read only when its weight is not zero, which
// keeps the last column from reading past the row.
namespace
{
template <int Bytes> void PointRow(const PixelRowJob& job)
{
    uint32_t x = job.xStart;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, to += Bytes, x += uint32_t(job.xStep))
        std::memcpy(to, job.source + size_t(x >> 16) * Bytes, Bytes);
}

// One byte per channel, channels blended one by one with 8-bit weights.
template <int Bytes> void BilinearBytesRow(const PixelRowJob& job)
{
    const uint32_t fy = job.fraction >> 8;
    uint32_t x = job.xStart;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, to += Bytes, x += uint32_t(job.xStep))
    {
        const uint32_t fx = (x >> 8) & 255;
        const uint8_t* p0 = job.source + size_t(x >> 16) * Bytes;
        const uint8_t* q0 = job.source1 + size_t(x >> 16) * Bytes;
        const size_t next = fx != 0 ? Bytes : 0;
        for (int c = 0; c < Bytes; ++c)
        {
            const uint32_t h0 = (p0[c] * (256 - fx) + p0[c + next] * fx) >> 8;
            const uint32_t h1 = (q0[c] * (256 - fx) + q0[c + next] * fx) >> 8;
            to[c] = uint8_t((h0 * (256 - fy) + h1 * fy) >> 8);
        }
    }
}

// Four bytes as two lanes of two channels each, 16 bits apart: a channel times a weight of at most
// 256 fits its lane, so each lane truncates exactly as the per-channel formula does.
inline uint32_t BlendLanes(uint32_t a, uint32_t b, uint32_t f)
{
    constexpr uint32_t kLanes = 0x00FF00FFu;
    return (((a & kLanes) * (256 - f) + (b & kLanes) * f) >> 8) & kLanes;
}
inline uint32_t Blend4(uint32_t a, uint32_t b, uint32_t f)
{
    return BlendLanes(a, b, f) | (BlendLanes(a >> 8, b >> 8, f) << 8);
}
void BilinearWordRow(const PixelRowJob& job)
{
    const uint32_t fy = job.fraction >> 8;
    uint32_t x = job.xStart;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, to += 4, x += uint32_t(job.xStep))
    {
        const uint32_t fx = (x >> 8) & 255;
        const size_t at = size_t(x >> 16) * 4;
        const size_t next = fx != 0 ? 4 : 0;
        uint32_t p0, p1, q0, q1;
        std::memcpy(&p0, job.source + at, 4);
        std::memcpy(&p1, job.source + at + next, 4);
        std::memcpy(&q0, job.source1 + at, 4);
        std::memcpy(&q1, job.source1 + at + next, 4);
        const uint32_t out = Blend4(Blend4(p0, p1, fx), Blend4(q0, q1, fx), fy);
        std::memcpy(to, &out, 4);
    }
}

// 16-bit pixels spread so that each field has room for its product with a weight of b bits:
// RGB565 keeps red and blue in the low half and moves green to bits 21-26; the 4444 formats move
// nibbles 1 and 3 up by 12, one nibble per byte.
struct Spread565
{
    static constexpr int kBits = 5;
    static constexpr uint32_t kMask = 0x07E0F81Fu;
    static uint32_t Spread(uint32_t w) { return (w | (w << 16)) & kMask; }
    static uint32_t Fold(uint32_t s) { return (s & 0xFFFFu) | (s >> 16); }
};
struct Spread4444
{
    static constexpr int kBits = 4;
    static constexpr uint32_t kMask = 0x0F0F0F0Fu;
    static uint32_t Spread(uint32_t w) { return (w & 0x0F0Fu) | ((w & 0xF0F0u) << 12); }
    static uint32_t Fold(uint32_t s) { return (s & 0x0F0Fu) | ((s >> 12) & 0xF0F0u); }
};
template <class S> void BilinearPackedRow(const PixelRowJob& job)
{
    constexpr uint32_t kN = 1u << S::kBits;
    const uint32_t fy = job.fraction >> (16 - S::kBits);
    const auto blend = [](uint32_t a, uint32_t b, uint32_t f)
    { return ((a * (kN - f) + b * f) >> S::kBits) & S::kMask; };
    const auto at = [](const uint8_t* row, size_t column)
    {
        uint16_t w;
        std::memcpy(&w, row + column * 2, 2);
        return S::Spread(w);
    };
    uint32_t x = job.xStart;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, to += 2, x += uint32_t(job.xStep))
    {
        const uint32_t fx = (x >> (16 - S::kBits)) & (kN - 1);
        const size_t c0 = x >> 16;
        const size_t c1 = fx != 0 ? c0 + 1 : c0;
        const uint32_t h0 = blend(at(job.source, c0), at(job.source, c1), fx);
        const uint32_t h1 = blend(at(job.source1, c0), at(job.source1, c1), fx);
        const uint16_t out = uint16_t(S::Fold(blend(h0, h1, fy)));
        std::memcpy(to, &out, 2);
    }
}

// Bilinear blending of float or half components in 32-bit float, in the documented order; halves
// are stored with truncation.
inline uint16_t FloatToHalfTruncating(float value)
{
    if (value == 0.0f)
        return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint16_t entry = HalfConversionTables::Get().exponentTable[bits >> 23];
    if (entry != 0)
        return static_cast<uint16_t>(entry + ((bits & 0x007FFFFFu) >> 13));
    return FloatToHalf(bits);
}
template <int Components, bool Half> void FloatBilinearRow(const PixelRowJob& job)
{
    constexpr int kSize = Half ? 2 : 4;
    constexpr int kBytes = Components * kSize;
    const auto read = [](const uint8_t* p)
    {
        if constexpr (Half)
        {
            uint16_t h;
            std::memcpy(&h, p, 2);
            return HalfToFloat(h);
        }
        else
        {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
    };
    const float fy = job.fractionFloat;
    uint32_t x = job.xStart;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, to += kBytes, x += uint32_t(job.xStep))
    {
        const float fx = float(x & 65535u) * (1.0f / 65536.0f);
        const size_t at = size_t(x >> 16) * kBytes;
        const size_t next = (x & 65535u) != 0 ? kBytes : 0;
        for (int c = 0; c < Components; ++c)
        {
            const size_t o = at + size_t(c) * kSize;
            const float out = (1.0f - fy) * ((1.0f - fx) * read(job.source + o) + fx * read(job.source + o + next)) +
                              fy * ((1.0f - fx) * read(job.source1 + o) + fx * read(job.source1 + o + next));
            if constexpr (Half)
            {
                const uint16_t h = FloatToHalfTruncating(out);
                std::memcpy(to + c * 2, &h, 2);
            }
            else
                std::memcpy(to + c * 4, &out, 4);
        }
    }
}
} // namespace

namespace pixelkernels
{
PixelRowKernel PointKernel(int32_t bytesPerPixel)
{
    switch (bytesPerPixel)
    {
    case 1:
        return &PointRow<1>;
    case 2:
        return &PointRow<2>;
    case 3:
        return &PointRow<3>;
    case 4:
        return &PointRow<4>;
    default:
        return nullptr;
    }
}

PixelRowKernel BilinearKernel(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatLuminance8:
        return &BilinearBytesRow<1>;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        return &BilinearBytesRow<3>;
    case kTexFormatARGB32:
    case kTexFormatABGR32:
    case kTexFormatBGRA32:
    case kTexFormatRGBA32:
        return &BilinearWordRow;
    case kTexFormatRGB565:
        return &BilinearPackedRow<Spread565>;
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
        return &BilinearPackedRow<Spread4444>;
    default:
        return FloatBilinearKernel(format);
    }
}

PixelRowKernel FloatBilinearKernel(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRHalf:
        return &FloatBilinearRow<1, true>;
    case kTexFormatRGHalf:
        return &FloatBilinearRow<2, true>;
    case kTexFormatRGBAHalf:
        return &FloatBilinearRow<4, true>;
    case kTexFormatRFloat:
        return &FloatBilinearRow<1, false>;
    case kTexFormatRGFloat:
        return &FloatBilinearRow<2, false>;
    case kTexFormatRGBFloat:
        return &FloatBilinearRow<3, false>;
    case kTexFormatRGBAFloat:
    case kTexFormatARGBFloat:
        return &FloatBilinearRow<4, false>;
    default:
        return nullptr;
    }
}
} // namespace pixelkernels
