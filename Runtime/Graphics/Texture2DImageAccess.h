#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Image/ImageView.h"

// The pixel operations a texture's CPU copy needs, over views of its levels: addressed single pixels,
// bilinear samples, rectangles read and written with their checks and messages, and mip-chain rebuilds.
// Every failure is reported (with the instance id given) and changes nothing.

// An outside coordinate is clamped to the edge with clamp, else wrapped to the positive remainder.
int32_t AddressImageCoordinate(int32_t coordinate, int32_t size, bool clamp);

void SetImagePixel(const ImageView& view, int32_t x, int32_t y, bool clamp, const ColorRGBAf& color);

// (c00 (1-fx) + c10 fx)(1-fy) + (c01 (1-fx) + c11 fx) fy around (u x width, v x height), no half-texel offset.
ColorRGBAf SampleImageBilinear(const ImageView& view, bool clamp, float u, float v);

// Colours row by row, left to right, from (x, y).
bool WriteImageBlock(const ImageView& view, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                     int32_t colorCount, const ColorRGBAf* colors, int32_t instanceID);
bool ReadImageBlock(const ImageView& view, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                    ColorRGBAf* colors, int32_t instanceID);

// Rebuilds levels 1.. of one image from level 0, each level the bilinear halving of the one above.
void BuildMipMaps(SharedTextureData& data, int32_t image);
