#pragma once
#include <cstdint>

// What every row kernel reads: where to write, the one or two source rows, how many pixels, and the
// 16.16 column position and step of the scaling kernels. Built on the stack for each row.
struct PixelRowJob
{
    uint8_t* destination;
    const uint8_t* source;
    const uint8_t* source1; // the second row; scaling kernels only
    uint64_t count;
    uint32_t xStart;
    int32_t xStep;
    // The weight of the second row: 0..65535 for the integer kernels, [0, 1) for float and half.
    union
    {
        uint32_t fraction;
        float fractionFloat;
    };
};

using PixelRowKernel = void (*)(const PixelRowJob& job);
