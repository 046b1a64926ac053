#pragma once
#include <cstddef>
#include <cstdint>

// The high-quality resize: a separable filter per axis, rows decoded to floats, filtered horizontally
// and combined vertically through a ring of a few rows, so memory grows with the output width and the
// filter width, not with the image height. Reentrant: all state lives in one work block per call.

enum ResampleDataType : int32_t
{
    kResampleUInt8 = 0, // 8-bit samples, 0..255 as 0..1
    kResampleFloat = 1, // 32-bit float samples, never clamped
};

enum ResampleFilter : int32_t
{
    kResampleCubicBSpline = 3,
    kResampleMitchell = 5,
    kResampleNonNegativeMitchell = 6, // Mitchell lifted to be positive on its whole support
};

struct ResampleAllocator
{
    void* (*allocate)(size_t size, void* userData);
    void (*free)(void* block, void* userData);
    void* userData;
};

struct ResampleParams
{
    const void* input;
    int32_t inputWidth, inputHeight;
    int32_t inputStride; // bytes; 0 for packed rows
    void* output;
    int32_t outputWidth, outputHeight;
    int32_t outputStride; // bytes; 0 for packed rows
    ResampleDataType dataType;
    int32_t channels;     // 1 to 64
    int32_t alphaChannel; // -1 for none; every channel is filtered alike
    int32_t horizontalFilter;
    int32_t verticalFilter;
    ResampleAllocator allocator;
};

// 1 when the output was written; 0, with the output untouched, for more than 64 channels, a filter
// other than 3, 5 and 6, an alpha channel index not below the channel count, a size below 1, or an
// allocator that returns null.
int ResampleImage(const ResampleParams& params);
