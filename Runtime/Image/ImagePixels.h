#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/TextureFormat.h"

// Pixel and rectangle reads and writes on a level of width x height pixels with packed rows (or
// blocks, for compressed formats). Rows are bottom first. Failures are reported and leave the
// destination untouched; single reads then give white.

// A coordinate brought into [0, size): clamped to the edge, or wrapped to the positive remainder.
int32_t AddressImagePixel(int32_t value, int32_t size, bool clamp);

// One pixel, addressed as above; ETC, ETC2 and ASTC levels are decoded for it.
ColorRGBAf GetImagePixel(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                         int32_t x, int32_t y);
// The four pixels around (width x u, height x v), without a half-pixel offset, blended bilinearly.
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                                 float u, float v);

// The rectangle's pixels into rectWidth x rectHeight colours, bottom row first. It must lie inside
// the image; formats: Alpha8, RGB24, RGBA32, ARGB32, RGB565, BGRA32, RGBAHalf, RGBAFloat, ETC, ETC2,
// ASTC, and PVRTC when the rectangle is the whole image.
bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t rectWidth, int32_t rectHeight, ColorRGBAf* colors);
bool GetImagePixels32(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                      int32_t rectWidth, int32_t rectHeight, ColorRGBA32* colors);
// Writes the first rectWidth x rectHeight of the colorCount colours into the rectangle; formats:
// Alpha8 (alpha only), RGB24, RGBA32, ARGB32, RGB565 and the half and float formats but RGBFloat and
// ARGBFloat.
bool SetImagePixels(uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t rectWidth, int32_t rectHeight, int32_t colorCount, const ColorRGBAf* colors);
