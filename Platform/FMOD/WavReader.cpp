#include <cstring>

#include "Platform/FMOD/Decoded.h"
#include "Platform/FMOD/WavFormat.h"

namespace FMOD
{
namespace
{
constexpr size_t kChunkHeader = 8;
constexpr size_t kPlainFormatSize = 16;
// An extensible format's sub-format code sits at this offset of its fmt chunk.
constexpr size_t kExtensibleSubFormat = 24;
constexpr uint32_t kMaxFrequency = 768000;

uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Format
{
    uint16_t code = 0;
    int channels = 0;
    uint32_t frequency = 0;
    int bits = 0;
    size_t blockAlign = 0;
};

Result ParseFormat(const uint8_t* chunk, size_t size, int maxchannels, Format& format)
{
    if (size < kPlainFormatSize)
        return kErrFormat;
    format.code = U16(chunk);
    format.channels = U16(chunk + 2);
    format.frequency = U32(chunk + 4);
    format.blockAlign = U16(chunk + 12);
    format.bits = U16(chunk + 14);
    if (format.code == kWaveFormatExtensible)
    {
        if (size < kExtensibleSubFormat + 2)
            return kErrFormat;
        format.code = U16(chunk + kExtensibleSubFormat);
    }
    const bool pcm = format.code == kWaveFormatPCM &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floats = format.code == kWaveFormatFloat && format.bits == 32;
    if (!pcm && !floats)
        return kErrFormat;
    if (format.channels < 1 || format.channels > maxchannels || format.frequency == 0 ||
        format.frequency > kMaxFrequency || format.blockAlign != size_t(format.channels) * format.bits / 8)
        return kErrFormat;
    return kOk;
}

float SampleAt(const uint8_t* p, const Format& format)
{
    switch (format.bits)
    {
    case 8:
        return (int(p[0]) - 128) * (1.0f / 128);
    case 16:
        return int16_t(U16(p)) * (1.0f / 32768);
    case 24:
    {
        const int32_t value = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return value * (1.0f / 8388608);
    }
    default:
        if (format.code == kWaveFormatFloat)
        {
            float value;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        return int32_t(U32(p)) * (1.0f / 2147483648.0f);
    }
}
} // namespace

Result ReadWav(const uint8_t* bytes, size_t size, int maxchannels, FloatBuffer& samples, Decoded& decoded)
{
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return kErrFormat;
    const size_t riffEnd = size_t(U32(bytes + 4)) + kChunkHeader;
    if (riffEnd > size || riffEnd < 12)
        return kErrFormat;

    Format format;
    bool haveFormat = false;
    for (size_t at = 12; at + kChunkHeader <= riffEnd;)
    {
        const uint8_t* header = bytes + at;
        const size_t chunkSize = U32(header + 4);
        const size_t body = at + kChunkHeader;
        if (chunkSize > riffEnd - body)
            return kErrFormat;
        if (std::memcmp(header, "fmt ", 4) == 0)
        {
            if (Result result = ParseFormat(bytes + body, chunkSize, maxchannels, format))
                return result;
            haveFormat = true;
        }
        else if (std::memcmp(header, "data", 4) == 0)
        {
            if (!haveFormat)
                return kErrFormat;
            const size_t frames = chunkSize / format.blockAlign;
            if (frames > 0xffffffffu || !samples.Resize(frames * format.channels))
                return frames > 0xffffffffu ? kErrFormat : kErrMemory;
            const uint8_t* in = bytes + body;
            const size_t width = format.bits / 8;
            float* out = samples.Data();
            for (size_t i = 0; i < frames * format.channels; ++i, in += width)
                out[i] = SampleAt(in, format);
            decoded.channels = format.channels;
            decoded.frames = static_cast<unsigned>(frames);
            decoded.frequency = static_cast<float>(format.frequency);
            decoded.bitsPerSample = format.bits;
            return kOk;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    return kErrFormat;
}
} // namespace FMOD
