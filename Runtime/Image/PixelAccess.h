#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/TextureFormat.h"

// One pixel in memory of a given format, written from or read into a colour. Formats without
// per-pixel access (compressed ones, R16, the packed 16-bit one) are reported and left alone: stores
// write nothing and reads give white.

void SetPixelFromColor32(uint8_t* pixel, ColorRGBA32 color, TextureFormat format);
// Channels are clamped to [0, 1] first, then quantised (x 255, x 15 or x 31/63, + 0.5, truncated) for
// integer formats; halves are made by table with the mantissa truncated.
void SetPixelFromColor(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format);
// Float and half channels become bytes clamped to [0, 1], x 255 + 0.5 and truncated; channels a
// format lacks read as 255 (alpha, and green and blue of the one- and two-channel formats).
ColorRGBA32 GetPixelAsColor32(const uint8_t* pixel, TextureFormat format);
// Byte channels divide by 255, 4-bit ones by 15, 5- and 6-bit ones by 31 and 63; missing channels are 1.
ColorRGBAf GetPixelAsColor(const uint8_t* pixel, TextureFormat format);

// As SetPixelFromColor for the float and half formats, without the clamp: conversions between them keep
// values outside [0, 1] (HDR read-back). Any other format is stored as SetPixelFromColor does.
void SetPixelFromColorUnclamped(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format);

// The reports of the functions above, for callers that check a format once instead of per pixel.
extern const char* const kUnsupportedPixelStoreMessage;
extern const char* const kUnsupportedPixelReadMessage;
