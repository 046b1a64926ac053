#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture decoded from a PNG file by the engine's own decoder, as the runtime decodes a PNG into a texture:
// 8-bit RGBA, its bottom row first, as textures store their rows. Palettes, grey and 16-bit channels are
// expanded or reduced to 8-bit RGBA, and a file's gamma is corrected for the runtime's screen gamma.
struct PngImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

// False with the reason when the file cannot be read or does not decode, chunks with bad CRCs included; a
// picture wider or taller than maxSize is refused before its pixels are read.
bool DecodePngFile(const char* path, int32_t maxSize, PngImage& image, std::string& error);
