#include "Platform/FMOD/Output.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/WavFormat.h"

namespace FMOD
{
namespace
{
constexpr uint32_t kHeaderBytes = 44;

void Put16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* p, uint32_t value)
{
    Put16(p, value);
    Put16(p + 2, value >> 16);
}
} // namespace

Result Output::Create(OutputType type, const char* path, int samplerate, int channels, SoundFormat format,
                      Output** output)
{
    *output = nullptr;
    if (type == kOutputNoSound)
    {
        *output = New<NullOutput>();
        return *output ? kOk : kErrMemory;
    }
    if (!path || !*path)
        return kErrOutputInit;
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return kErrOutputInit;
    *output = New<WavFileOutput>(file, samplerate, channels, format);
    if (!*output)
    {
        std::fclose(file);
        return kErrMemory;
    }
    return kOk;
}

WavFileOutput::WavFileOutput(FILE* file, int samplerate, int channels, SoundFormat format)
    : m_File(file), m_SampleRate(samplerate), m_Channels(channels), m_Format(format)
{
    WriteHeader();
}

WavFileOutput::~WavFileOutput()
{
    std::fseek(m_File, 0, SEEK_SET);
    WriteHeader();
    std::fclose(m_File);
}

void WavFileOutput::WriteHeader()
{
    const bool floats = m_Format == kFormatPCMFloat;
    const uint32_t bytesPerSample = floats ? 4 : 2;
    uint8_t header[kHeaderBytes];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, kHeaderBytes - 8 + m_DataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, floats ? kWaveFormatFloat : kWaveFormatPCM);
    Put16(header + 22, uint32_t(m_Channels));
    Put32(header + 24, uint32_t(m_SampleRate));
    Put32(header + 28, uint32_t(m_SampleRate) * m_Channels * bytesPerSample);
    Put16(header + 32, m_Channels * bytesPerSample);
    Put16(header + 34, bytesPerSample * 8);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, m_DataBytes);
    std::fwrite(header, 1, sizeof header, m_File);
}

void WavFileOutput::Write(const float* samples, unsigned frames)
{
    const size_t count = size_t(frames) * m_Channels;
    uint8_t chunk[4096];
    const size_t width = m_Format == kFormatPCMFloat ? 4 : 2;
    for (size_t done = 0; done < count;)
    {
        const size_t now = std::min(count - done, sizeof chunk / width);
        for (size_t i = 0; i < now; ++i)
        {
            const float value = samples[done + i];
            if (width == 4)
                std::memcpy(chunk + i * 4, &value, 4);
            else
            {
                const float clamped = std::fmax(-1.0f, std::fmin(1.0f, value));
                Put16(chunk + i * 2, uint16_t(int16_t(std::lrint(clamped * 32767.0f))));
            }
        }
        m_DataBytes += uint32_t(std::fwrite(chunk, 1, now * width, m_File));
        done += now;
    }
}
} // namespace FMOD
