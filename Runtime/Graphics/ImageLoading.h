#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/ImageView.h"

class Texture2D;

// Fills a texture from PNG or JPEG bytes in memory (a script's image bytes, downloaded data), told apart
// by their first byte. Bytes that do not decode leave the 8x8 placeholder picture, a red question mark
// on white, in the texture and answer false. With compress, where the device takes DXT5, the texture
// is made DXT5 and the pixels decoded into a scratch buffer; no compressor exists, so that too answers
// false. markNonReadable makes the texture unreadable and its pixels never reloaded once uploaded.
// Main thread only.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable);
// The same, then uploads: mips rebuilt unless the format is compressed.
bool LoadImageIntoTextureAndApply(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                                  bool markNonReadable);

bool DecodeJpegIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                           TextureFormat targetFormat, dynamic_array<uint8_t>& scratch);
bool DecodePngIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          TextureFormat targetFormat, dynamic_array<uint8_t>& scratch);

// Gives the texture pixel data of this size and format (kept when it already has it) and out a view to
// decode into: the texture's own first image, or with compress an RGBA32 scratch buffer of the full
// mip chain. False when the texture cannot be made so or the scratch size overflows.
bool PrepareTextureForDecode(Texture2D& texture, TextureFormat format, int32_t width, int32_t height, bool compress,
                             ImageView& out, dynamic_array<uint8_t>& scratch);
