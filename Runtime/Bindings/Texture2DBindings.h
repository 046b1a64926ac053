#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"

// The native side of TessalyEngine.Texture2D: creation from scripts and pixel access to readable
// textures. Every call raises the empty null-reference exception for a null or destroyed receiver, and
// every pixel call raises TessalyException, leaving the texture alone, when the texture is not readable.
// Out-of-range arguments are the texture's to report, as log errors.

// The engine's built-in white texture as its managed object; null before the built-in textures exist.
pravix::Object* Texture2DGetWhiteTexture();
// Binds a new texture to self; invalid parameters raise TessalyException and leave no native object.
void Texture2DInternalCreate(pravix::Object* self, int32_t width, int32_t height, int32_t format, bool mipmap,
                             bool linear, void* nativeTexture);
void Texture2DSetPixel(pravix::Object* self, int32_t x, int32_t y, TessalyEngine::Color* color);
// White where the texture cannot be sampled.
void Texture2DGetPixelBilinear(pravix::Object* self, float u, float v, TessalyEngine::Color* result);
// The whole array is the block's colours, row by row; a null array counts as an empty one.
void Texture2DSetPixels(pravix::Object* self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                        pravix::Object* colors, int32_t mip);
void Texture2DApply(pravix::Object* self, bool updateMipmaps, bool makeNoLongerReadable);
// The rectangle's floats are truncated toward zero.
void Texture2DReadPixels(pravix::Object* self, TessalyEngine::Rect* source, int32_t destX, int32_t destY,
                         bool recalculateMipMaps);
// A new byte array of the PNG file, or null when encoding fails.
pravix::Object* Texture2DEncodeToPNG(pravix::Object* self);
