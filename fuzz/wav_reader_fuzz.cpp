// Reads WAV files from outside as the audio engine does when a sound opens. Input: the file's bytes.
#include <cstddef>
#include <cstdint>

#include "Platform/FMOD/Decoded.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    if (FMOD::ReadWav(data, size, FMOD::kMaxChannelsPerSound, samples, decoded) == FMOD::kOk)
    {
        // Every decoded sample is read, so a count larger than what was written is seen.
        volatile float sum = 0;
        for (size_t i = 0; i < size_t(decoded.frames) * decoded.channels; ++i)
            sum = sum + samples.Data()[i];
    }
    return 0;
}
