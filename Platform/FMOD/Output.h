#pragma once
#include <cstdio>

#include "Platform/FMOD/Types.h"

namespace FMOD
{
// Where mixed blocks go. Written by one thread at a time: the mixer thread, or the caller of
// System::mixBlocks in driven mode.
class Output
{
public:
    // kErrOutputInit when the output cannot start (a WAV writer without a path, or one that cannot open it).
    static Result Create(OutputType type, const char* path, int samplerate, int channels, SoundFormat format,
                         Output** output);
    virtual ~Output() = default;
    virtual void Write(const float* samples, unsigned frames) = 0;
};

// Discards what it is given.
class NullOutput final : public Output
{
public:
    void Write(const float*, unsigned) override {}
};

// A RIFF WAV file of 16-bit PCM or 32-bit float samples; its sizes are written when it closes.
class WavFileOutput final : public Output
{
public:
    WavFileOutput(FILE* file, int samplerate, int channels, SoundFormat format);
    ~WavFileOutput() override;
    void Write(const float* samples, unsigned frames) override;

private:
    void WriteHeader();

    FILE* m_File;
    int m_SampleRate;
    int m_Channels;
    SoundFormat m_Format;
    uint32_t m_DataBytes = 0;
};
} // namespace FMOD
