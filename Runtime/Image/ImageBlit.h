#pragma once
#include <cstdint>

#include "Runtime/Image/BlitFilter.h"
#include "Runtime/Image/ImageView.h"

// The CPU blitter: copies, format conversions, point and bilinear scaling, clears of chosen channels,
// placement at an offset and vertical flips. Every operation does nothing on an empty image (no width,
// height or data) and touches nothing outside its images; each works only on its arguments and its own
// temporaries, so different images may be processed on different threads at once.

// Writes destination from source, which keep their own formats and sizes; the filter scales when the
// sizes differ. Answers false when nothing could be written: an empty image, a format the blitter has
// no conversion for, scaling between different float formats, or a scaled size of 32768 or more,
// which the 16.16 positions cannot reach (each failure but the first is reported). kBlitFilterResample
// is not the row blitter's: it copies or converts as kBlitFilterNone does.
bool BlitImagePixels(const ImageView& source, const ImageView& destination, BlitFilter filter);

// The branch of BlitImagePixels taken when either format is a float or half format.
bool BlitFloatImagePixels(const ImageView& source, const ImageView& destination, BlitFilter filter);
// Unscaled conversions of the top-left overlap between an 8-bit-channel and a float or half format.
bool ConvertIntegerToFloatImage(const ImageView& source, const ImageView& destination);
bool ConvertFloatToIntegerImage(const ImageView& source, const ImageView& destination);
// Bilinear scaling between two images of the same float or half format.
bool BlitFloatImageBilinear(const ImageView& source, const ImageView& destination);

// Copies or converts source into destination with source's top-left pixel at column x, row y of
// destination (either may be negative), clipped to both.
void BlitImagePixelsAt(const ImageView& destination, const ImageView& source, int32_t x, int32_t y);

enum ClearChannels : uint32_t
{
    kClearImageColor = 1, // red, green and blue
    kClearImageAlpha = 2,
};
// Sets the chosen channels of every pixel to the colour (RGBA, red in the lowest byte), keeping each
// channel's top bits; float and half images are reported and left alone.
void ClearImagePixels(const ImageView& image, uint32_t color, uint32_t channels);

// Swaps row 0 with the last row, row 1 with the one before it, and so on.
void FlipImagePixelsVertically(const ImageView& image);

struct IntRect
{
    int32_t x, y, width, height;
};
IntRect IntersectIntRect(const IntRect& a, const IntRect& b);

// The channels the resampler filters in a pixel of the format: 1 for Alpha8; 3 for RGB24, BGR24 and
// RGBFloat; 4 for RGBA32, ARGB32, ARGBFloat, BGRA32 and RGBAFloat; 0 for formats it does not read.
int32_t GetResampleChannelCount(TextureFormat format);

// The high-quality resize of source into destination, both in the same resampler format: a cubic B-spline
// along an axis that grows, Mitchell (its non-negative form for float data) along one that shrinks.
// False, writing nothing, for other formats, differing formats or an empty image.
bool ResampleImage(const ImageView& source, const ImageView& destination);
