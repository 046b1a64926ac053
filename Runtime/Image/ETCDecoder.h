#pragma once
#include <cstdint>

// Software decoders of ETC1, ETC2 and ETC2 with EAC alpha into RGBA32 pixels, for devices that cannot
// sample those formats. The source holds ceil(width / 4) x ceil(height / 4) blocks in row-major order
// (8 bytes each, 16 for RGBA8: the alpha block first); the caller makes sure it is that long. Rows of
// the destination are destinationRowPixels x 4 bytes apart; blocks at the right and bottom edges are
// cut to destinationRowPixels columns and destinationRows rows, so nothing outside is written.

void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationRowPixels, int32_t destinationRows);

// Punch-through alpha: transparent pixels come out as (0, 0, 0, 0).
void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationRowPixels, int32_t destinationRows);

void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationRowPixels, int32_t destinationRows);
