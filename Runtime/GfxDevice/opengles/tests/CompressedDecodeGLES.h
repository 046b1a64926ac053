#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Mesa's own decode of one compressed level: the blocks uploaded as they are with the GL internal
// format, every texel fetched unfiltered into an RGBA8 target of the level's size and read back, rows
// bottom-up as uploaded. Empty when GL refused the upload. Raw GL on the test context; the caller
// resets the device's cached state afterwards.
namespace glestest
{
std::vector<uint8_t> DecodeThroughGL(uint32_t internalFormat, const uint8_t* data, size_t size, int width, int height);
} // namespace glestest
