#pragma once
#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"

// Facts about texture formats that the image code and the device backends share.

// Bytes of one pixel of an uncompressed format; 0 for block-compressed and unknown numbers.
int32_t GetBytesFromTextureFormat(TextureFormat format);

// Bytes of one row of pixels (width x bytes per pixel), or 0 for a compressed or unknown format.
int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format);

// True for the formats an image view can describe: the uncompressed ones. Block-compressed data is
// decompressed before it meets an image view.
bool IsSupportedImageFormat(TextureFormat format);

// Half-float formats: RHalf, RGHalf, RGBAHalf.
bool IsHalfFormat(TextureFormat format);

// Float formats: ARGBFloat, RFloat, RGFloat, RGBAFloat, RGBFloat.
bool IsFloatFormat(TextureFormat format);

// True for an uncompressed format that stores alpha.
bool HasAlphaTextureFormat(TextureFormat format);

// The block-compressed formats: DXT, BC4-BC7, crunched, PVRTC, ETC, ATC, EAC, ETC2 and ASTC.
bool IsCompressedTextureFormat(TextureFormat format);
