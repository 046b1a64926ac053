#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Image/PixelKernelTables.h"
#include "Runtime/Image/RowConverter.h"

namespace
{
uint8_t s_Luminance[256][4];

struct ARGB
{
    uint8_t a, r, g, b;
};

constexpr uint8_t Widen4(uint32_t x)
{
    return uint8_t(x * 17);
}
constexpr uint8_t Widen5(uint32_t x)
{
    return uint8_t((x << 3) | (x >> 2));
}
constexpr uint8_t Widen6(uint32_t x)
{
    return uint8_t((x << 2) | (x >> 4));
}
inline uint16_t Word(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline void SetWord(uint8_t* p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
}

template <int F> struct Codec;
template <> struct Codec<kTexFormatAlpha8>
{
    static constexpr int kBytes = 1;
    static ARGB Decode(const uint8_t* p) { return {p[0], 0, 0, 0}; }
    static void Encode(uint8_t* p, ARGB c) { p[0] = c.a; }
};
template <> struct Codec<kTexFormatLuminance8>
{
    static constexpr int kBytes = 1;
    static ARGB Decode(const uint8_t* p) { return {255, p[0], p[0], p[0]}; }
    static void Encode(uint8_t* p, ARGB c)
    {
        p[0] = uint8_t(s_Luminance[c.r][0] + s_Luminance[c.g][1] + s_Luminance[c.b][2]);
    }
};
template <> struct Codec<kTexFormatARGB4444>
{
    static constexpr int kBytes = 2;
    static ARGB Decode(const uint8_t* p)
    {
        const uint32_t w = Word(p);
        return {Widen4(w >> 12), Widen4((w >> 8) & 15), Widen4((w >> 4) & 15), Widen4(w & 15)};
    }
    static void Encode(uint8_t* p, ARGB c)
    {
        SetWord(p, ((c.a >> 4) << 12) | ((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
    }
};
template <> struct Codec<kTexFormatRGBA4444>
{
    static constexpr int kBytes = 2;
    static ARGB Decode(const uint8_t* p)
    {
        const uint32_t w = Word(p);
        return {Widen4(w & 15), Widen4(w >> 12), Widen4((w >> 8) & 15), Widen4((w >> 4) & 15)};
    }
    static void Encode(uint8_t* p, ARGB c)
    {
        SetWord(p, ((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
    }
};
template <> struct Codec<kTexFormatRGB565>
{
    static constexpr int kBytes = 2;
    static ARGB Decode(const uint8_t* p)
    {
        const uint32_t w = Word(p);
        return {255, Widen5(w >> 11), Widen6((w >> 5) & 63), Widen5(w & 31)};
    }
    static void Encode(uint8_t* p, ARGB c) { SetWord(p, ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); }
};
// Byte orders: the positions of alpha, red, green and blue, -1 for a channel the format lacks.
template <int A, int R, int G, int B, int Bytes> struct ByteCodec
{
    static constexpr int kBytes = Bytes;
    static ARGB Decode(const uint8_t* p) { return {A < 0 ? uint8_t(255) : p[A < 0 ? 0 : A], p[R], p[G], p[B]}; }
    static void Encode(uint8_t* p, ARGB c)
    {
        if constexpr (A >= 0)
            p[A] = c.a;
        p[R] = c.r;
        p[G] = c.g;
        p[B] = c.b;
    }
};
template <> struct Codec<kTexFormatRGB24> : ByteCodec<-1, 0, 1, 2, 3>
{
};
template <> struct Codec<kTexFormatBGR24> : ByteCodec<-1, 2, 1, 0, 3>
{
};
template <> struct Codec<kTexFormatRGBA32> : ByteCodec<3, 0, 1, 2, 4>
{
};
template <> struct Codec<kTexFormatARGB32> : ByteCodec<0, 1, 2, 3, 4>
{
};
template <> struct Codec<kTexFormatBGRA32> : ByteCodec<3, 2, 1, 0, 4>
{
};
template <> struct Codec<kTexFormatABGR32> : ByteCodec<0, 3, 2, 1, 4>
{
};

template <int S, int D> void ConvertIntegerRow(const PixelRowJob& job)
{
    const uint8_t* from = job.source;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, from += Codec<S>::kBytes, to += Codec<D>::kBytes)
        Codec<D>::Encode(to, Codec<S>::Decode(from));
}

constexpr int kIntegerFormats[] = {kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGB24,     kTexFormatRGBA32,
                                   kTexFormatARGB32, kTexFormatRGB565,   kTexFormatBGR24,     kTexFormatRGBA4444,
                                   kTexFormatBGRA32, kTexFormatABGR32,   kTexFormatLuminance8};
constexpr int kIntegerCount = int(std::size(kIntegerFormats));

int IntegerIndex(TextureFormat format)
{
    for (int i = 0; i < kIntegerCount; ++i)
        if (kIntegerFormats[i] == format)
            return i;
    return -1;
}

template <size_t S, size_t... D>
constexpr std::array<PixelRowKernel, kIntegerCount> IntegerRow(std::index_sequence<D...>)
{
    return {&ConvertIntegerRow<kIntegerFormats[S], kIntegerFormats[D]>...};
}
template <size_t... S>
constexpr std::array<std::array<PixelRowKernel, kIntegerCount>, kIntegerCount> IntegerTable(std::index_sequence<S...>)
{
    return {IntegerRow<S>(std::make_index_sequence<kIntegerCount>())...};
}
constexpr auto kIntegerKernels = IntegerTable(std::make_index_sequence<kIntegerCount>());

// The pairs besides "anything to ARGB32" and "ARGB32 to anything" that convert in one step.
bool IsDirectPair(int s, int d)
{
    if (s == d)
        return false;
    if (s == kTexFormatARGB32 || d == kTexFormatARGB32)
        return true;
    switch (s)
    {
    case kTexFormatLuminance8:
        return d == kTexFormatRGB565 || d == kTexFormatRGB24 || d == kTexFormatARGB4444;
    case kTexFormatRGB565:
        return d == kTexFormatLuminance8 || d == kTexFormatRGB24 || d == kTexFormatARGB4444 || d == kTexFormatBGR24;
    case kTexFormatRGB24:
        return d == kTexFormatLuminance8 || d == kTexFormatRGB565 || d == kTexFormatARGB4444;
    case kTexFormatARGB4444:
        return d == kTexFormatLuminance8 || d == kTexFormatRGB565 || d == kTexFormatRGB24 || d == kTexFormatABGR32;
    case kTexFormatRGBA4444:
    case kTexFormatBGRA32:
    case kTexFormatRGBA32:
        return d == kTexFormatABGR32;
    default:
        return false;
    }
}

// Float and half formats: their components in memory order, as channels (0 red, 1 green, 2 blue,
// 3 alpha), and whether they are halves.
template <int F> struct FloatLayout;
template <> struct FloatLayout<kTexFormatARGBFloat>
{
    static constexpr bool kHalf = false;
    static constexpr int kChannels[] = {3, 0, 1, 2};
};
template <> struct FloatLayout<kTexFormatRHalf>
{
    static constexpr bool kHalf = true;
    static constexpr int kChannels[] = {0};
};
template <> struct FloatLayout<kTexFormatRGHalf>
{
    static constexpr bool kHalf = true;
    static constexpr int kChannels[] = {0, 1};
};
template <> struct FloatLayout<kTexFormatRGBAHalf>
{
    static constexpr bool kHalf = true;
    static constexpr int kChannels[] = {0, 1, 2, 3};
};
template <> struct FloatLayout<kTexFormatRFloat>
{
    static constexpr bool kHalf = false;
    static constexpr int kChannels[] = {0};
};
template <> struct FloatLayout<kTexFormatRGFloat>
{
    static constexpr bool kHalf = false;
    static constexpr int kChannels[] = {0, 1};
};
template <> struct FloatLayout<kTexFormatRGBAFloat>
{
    static constexpr bool kHalf = false;
    static constexpr int kChannels[] = {0, 1, 2, 3};
};
template <> struct FloatLayout<kTexFormatRGBFloat>
{
    static constexpr bool kHalf = false;
    static constexpr int kChannels[] = {0, 1, 2};
};

template <int F> struct FloatTraits : FloatLayout<F>
{
    static constexpr int kComponents = int(std::size(FloatLayout<F>::kChannels));
    static constexpr int kSize = FloatLayout<F>::kHalf ? 2 : 4;
    static constexpr int kBytes = kComponents * kSize;
    // The component of a channel, -1 when absent.
    static constexpr int IndexOf(int channel)
    {
        for (int k = 0; k < kComponents; ++k)
            if (FloatLayout<F>::kChannels[k] == channel)
                return k;
        return -1;
    }
    static float Read(const uint8_t* pixel, int k)
    {
        if constexpr (FloatLayout<F>::kHalf)
        {
            uint16_t h;
            std::memcpy(&h, pixel + k * 2, 2);
            return HalfToFloat(h);
        }
        else
        {
            float v;
            std::memcpy(&v, pixel + k * 4, 4);
            return v;
        }
    }
    static void Write(uint8_t* pixel, int k, float value)
    {
        if constexpr (FloatLayout<F>::kHalf)
        {
            const uint16_t h = FloatToHalfFast(value);
            std::memcpy(pixel + k * 2, &h, 2);
        }
        else
            std::memcpy(pixel + k * 4, &value, 4);
    }
};

// 1/255 as a float.
constexpr float kByteToFloat = 0.003921569f;

uint8_t QuantizeToByte(float v)
{
    if (!(v >= 0.0f))
        return 0;
    return uint8_t(std::min(v, 1.0f) * 255.0f + 0.5f);
}

template <int D> void ARGB32ToFloatRow(const PixelRowJob& job)
{
    using T = FloatTraits<D>;
    const uint8_t* from = job.source;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, from += 4, to += T::kBytes)
    {
        // ARGB32 holds alpha, red, green, blue; channel c of the layout sits at byte (c + 1) % 4.
        for (int k = 0; k < T::kComponents; ++k)
            T::Write(to, k, float(from[(T::kChannels[k] + 1) % 4]) * kByteToFloat);
    }
}

template <int S> void FloatToARGB32Row(const PixelRowJob& job)
{
    using T = FloatTraits<S>;
    const uint8_t* from = job.source;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, from += T::kBytes, to += 4)
    {
        for (int channel = 0; channel < 4; ++channel)
        {
            const int k = T::IndexOf(channel);
            to[(channel + 1) % 4] = k < 0 ? uint8_t(255) : QuantizeToByte(T::Read(from, k));
        }
    }
}

template <int S, int D> void FloatToFloatRow(const PixelRowJob& job)
{
    using From = FloatTraits<S>;
    using To = FloatTraits<D>;
    const uint8_t* from = job.source;
    uint8_t* to = job.destination;
    for (uint64_t i = 0; i < job.count; ++i, from += From::kBytes, to += To::kBytes)
    {
        for (int k = 0; k < To::kComponents; ++k)
        {
            const int j = From::IndexOf(To::kChannels[k]);
            if (j < 0)
                To::Write(to, k, 1.0f);
            else if constexpr (From::kHalf == To::kHalf)
                std::memcpy(to + k * To::kSize, from + j * From::kSize, To::kSize);
            else
                To::Write(to, k, From::Read(from, j));
        }
    }
}

constexpr int kFloatFormats[] = {kTexFormatARGBFloat, kTexFormatRHalf,   kTexFormatRGHalf,    kTexFormatRGBAHalf,
                                 kTexFormatRFloat,    kTexFormatRGFloat, kTexFormatRGBAFloat, kTexFormatRGBFloat};
constexpr int kFloatCount = int(std::size(kFloatFormats));

int FloatIndex(TextureFormat format)
{
    for (int i = 0; i < kFloatCount; ++i)
        if (kFloatFormats[i] == format)
            return i;
    return -1;
}

template <size_t... I> constexpr std::array<PixelRowKernel, kFloatCount> ToFloatTable(std::index_sequence<I...>)
{
    return {&ARGB32ToFloatRow<kFloatFormats[I]>...};
}
template <size_t... I> constexpr std::array<PixelRowKernel, kFloatCount> FromFloatTable(std::index_sequence<I...>)
{
    return {&FloatToARGB32Row<kFloatFormats[I]>...};
}
template <size_t S, size_t... D> constexpr std::array<PixelRowKernel, kFloatCount> FloatRow(std::index_sequence<D...>)
{
    return {(S == D ? nullptr : &FloatToFloatRow<kFloatFormats[S], kFloatFormats[D]>)...};
}
template <size_t... S>
constexpr std::array<std::array<PixelRowKernel, kFloatCount>, kFloatCount> FloatTable(std::index_sequence<S...>)
{
    return {FloatRow<S>(std::make_index_sequence<kFloatCount>())...};
}
constexpr auto kToFloat = ToFloatTable(std::make_index_sequence<kFloatCount>());
constexpr auto kFromFloat = FromFloatTable(std::make_index_sequence<kFloatCount>());
constexpr auto kFloatToFloat = FloatTable(std::make_index_sequence<kFloatCount>());
} // namespace

namespace pixelkernels
{
PixelRowKernel DirectIntegerKernel(TextureFormat source, TextureFormat destination)
{
    const int s = IntegerIndex(source);
    const int d = IntegerIndex(destination);
    return s < 0 || d < 0 || !IsDirectPair(source, destination) ? nullptr : kIntegerKernels[s][d];
}

PixelRowKernel ARGB32ToFloatKernel(TextureFormat destination)
{
    const int d = FloatIndex(destination);
    return d < 0 ? nullptr : kToFloat[d];
}

PixelRowKernel FloatToARGB32Kernel(TextureFormat source)
{
    const int s = FloatIndex(source);
    return s < 0 ? nullptr : kFromFloat[s];
}

PixelRowKernel FloatToFloatKernel(TextureFormat source, TextureFormat destination)
{
    const int s = FloatIndex(source);
    const int d = FloatIndex(destination);
    return s < 0 || d < 0 ? nullptr : kFloatToFloat[s][d];
}
} // namespace pixelkernels

bool IsIntegerBlitFormat(TextureFormat format)
{
    return IntegerIndex(format) >= 0;
}

bool IsFloatOrHalfBlitFormat(TextureFormat format)
{
    return FloatIndex(format) >= 0;
}

void BuildLuminanceTable()
{
    static std::once_flag s_Built;
    std::call_once(s_Built,
                   []
                   {
                       for (int i = 0; i < 256; ++i)
                       {
                           s_Luminance[i][0] = uint8_t(float(i) * 0.299f);
                           s_Luminance[i][1] = uint8_t(float(i) * 0.587f);
                           s_Luminance[i][2] = uint8_t(float(i) * 0.114f);
                           s_Luminance[i][3] = 0;
                       }
                   });
}
