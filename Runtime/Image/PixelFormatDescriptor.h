#pragma once
#include <cstdint>

// The pixel layout of one blitter format, read by the clear and the vertical flip. For 8-bit-channel
// formats each channel is its width in bits, lowest bit and mask in the pixel word; for float and half
// formats a present channel is {1, component index, 1 << index}. Absent channels are all zero.
struct PixelFormatDescriptor
{
    struct Channel
    {
        uint32_t bits;
        uint32_t shift;
        uint32_t mask;
    };

    uint8_t isInteger;
    uint8_t isFloat;
    uint8_t isHalf;
    uint32_t bytesPerPixel;
    Channel luminance;
    Channel alpha;
    Channel red;
    Channel green;
    Channel blue;
};

// The record of a format; every format without one of its own gets RGBA32's.
const PixelFormatDescriptor& GetPixelFormatDescriptor(int32_t format);
