#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

namespace FMOD
{
// What a decoder made of a sound's bytes; its samples are interleaved floats in -1..1.
struct Decoded
{
    int channels = 0;
    unsigned frames = 0;
    float frequency = 0;
    // Of the stored samples; 0 where the format has no fixed width.
    int bitsPerSample = 0;
};

// WAV: PCM of 8, 16, 24 or 32 bits or 32-bit float (plain or extensible), 1 to maxchannels channels.
// Every chunk is checked against the bytes before it is read: a chunk running past them, or past the
// RIFF size, answers kErrFormat.
Result ReadWav(const uint8_t* bytes, size_t size, int maxchannels, FloatBuffer& samples, Decoded& decoded);

// Ogg Vorbis, decoded whole; at most kMaxVorbisSamples samples, so a small file cannot ask for the
// whole memory.
constexpr size_t kMaxVorbisSamples = size_t(1) << 26;
Result ReadVorbis(const uint8_t* bytes, size_t size, int maxchannels, FloatBuffer& samples, Decoded& decoded);
} // namespace FMOD
