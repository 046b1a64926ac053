#pragma once
#include <cstddef>
#include <cstdint>

// Decodes one PVRTC1 level (2 or 4 bits per pixel, blocks in twiddled order) of width x height pixels
// into RGBA32 pixels whose rows are destinationRowPixels x 4 bytes apart. Columns beyond
// destinationRowPixels and rows beyond destinationRows are not written. False, writing nothing, for
// an empty size or when the source's sourceSize bytes do not hold every block the grid addresses.
bool DecodePVRTC(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height, bool twoBitsPerPixel,
                 uint8_t* destination, int32_t destinationRowPixels, int32_t destinationRows);
