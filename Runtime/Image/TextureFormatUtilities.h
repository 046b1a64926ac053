#pragma once
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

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

// The twelve ASTC formats, and the edge of their square blocks: 4, 5, 6, 8, 10 or 12 (0 for any other
// format).
bool IsASTCTextureFormat(TextureFormat format);
int32_t ASTCBlockEdge(TextureFormat format);

// Bytes of one width x height level as stored: whole blocks for the block-compressed formats (a PVRTC
// level is at least one 16x8 or 8x8 footprint); 0 for an empty size, crunched data and unknown numbers.
int64_t ImageSizeBytes(int32_t width, int32_t height, TextureFormat format);

// The smallest width and height a level of the format is stored with: the block edge of the 4x4 block
// formats, 16 or 8 for PVRTC, 1 for ASTC and the uncompressed formats.
int32_t MinBlockDimension(TextureFormat format);
