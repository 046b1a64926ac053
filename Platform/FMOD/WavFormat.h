#pragma once
#include <cstdint>

namespace FMOD
{
// Format codes of a WAV file's fmt chunk.
constexpr uint16_t kWaveFormatPCM = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatExtensible = 0xfffe;
} // namespace FMOD
