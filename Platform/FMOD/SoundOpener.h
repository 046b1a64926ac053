#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/FMOD/Types.h"

namespace FMOD
{
// Reads a sound's bytes (through the system's file callbacks, or from the copy made of the caller's)
// and decodes them into the sound. Runs on the calling thread, or on the opener thread for a
// non-blocking sound, which no one else touches until its open state leaves kOpenStateLoading.
class SoundOpener
{
public:
    static Result Open(System& system, Sound& sound);

private:
    static Result ReadFile(System& system, Sound& sound, uint8_t*& bytes, size_t& size);
};
} // namespace FMOD
