#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// Facts about texture formats that the image code and the device backends share, read from the one
// format table.

// Codes a texture may be created with: 1-27, 30-36 and 41-61.
bool IsValidTextureFormat(TextureFormat format);

// Bytes of one pixel of an uncompressed format; 0 for block-compressed and unknown numbers. ABGR32,
// the converter's own order, has 4.
int32_t GetBytesPerPixel(TextureFormat format);

// Bytes of one row of pixels (width x bytes per pixel), or 0 for a compressed or unknown format.
int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format);

// True for the formats an image view can describe: the uncompressed ones. Block-compressed data is
// decompressed before it meets an image view.
bool IsSupportedImageFormat(TextureFormat format);

// Half-float formats: RHalf, RGHalf, RGBAHalf.
bool IsHalfFloatTextureFormat(TextureFormat format);

// Float formats: ARGBFloat, RFloat, RGFloat, RGBAFloat, RGBFloat.
bool IsFloatTextureFormat(TextureFormat format);

// The half-float and float formats and BC6H.
bool IsHDRTextureFormat(TextureFormat format);

bool HasAlphaTextureFormat(TextureFormat format);

// The block-compressed formats: DXT, BC4-BC7, crunched, PVRTC, ETC, ATC, EAC, ETC2 and ASTC.
bool IsCompressedTextureFormat(TextureFormat format);

// The edge sizes of a level are rounded up to: 4 for the 4x4 block families, 1 for PVRTC, ASTC and
// uncompressed formats.
int32_t GetTextureFormatBlockSize(TextureFormat format);

// Bytes appended to a pixel buffer of the format: one pixel for uncompressed codes, none for compressed.
int32_t GetTextureFormatPaddingBytes(TextureFormat format);

// The four PVRTC formats: RGB and RGBA at 2 and 4 bits per pixel.
bool IsPVRTCTextureFormat(TextureFormat format);

// The twelve ASTC formats, and the edge of their square blocks: 4, 5, 6, 8, 10 or 12 (0 for any other
// format).
bool IsASTCTextureFormat(TextureFormat format);
int32_t ASTCBlockEdge(TextureFormat format);

// Bytes of one width x height level as stored; 0 for an empty size, crunched data and unknown numbers.
int64_t ComputeImageSize(int32_t width, int32_t height, TextureFormat format);

// Levels of a full chain: 1 + the highest set bit of the largest edge, 0 when every edge is 0.
int32_t ComputeMipCount(int32_t width, int32_t height, int32_t depth);

// Bytes of a chain of mipCount levels starting at width x height; 0 for an empty size.
int64_t ComputeMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t mipCount);
// The same over every level of ComputeMipCount(width, height, 1).
int64_t ComputeFullMipChainSize(int32_t width, int32_t height, TextureFormat format);

// The smallest width and height a decompression buffer of one level of the format is made with: 16 or
// 8 for PVRTC, 8 for the two unnamed formats, 4 for the 4x4 block families, 1 otherwise.
int32_t GetMinimumCompressedLevelSize(TextureFormat format);
