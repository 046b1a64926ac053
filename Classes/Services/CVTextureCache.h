#pragma once
#include <cstdint>

namespace ios
{
struct PixelBuffer;
}

// Pixel buffers used as textures without copying, under the selected rendering API. This machine has
// no video texture cache: creating one prints the failure status and answers null, and the callers
// fall back to ordinary textures. Opaque cache and cache-texture pointers are therefore always null.

void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
void* CreateTextureFromCVTextureCache(void* cache, void* imageBuffer, int width, int height);
// Contract: OpenGL ES only.
unsigned GetGLTextureFromCVTextureCache(void* texture);
// Contract: Metal only.
void* GetMetalTextureFromCVTextureCache(void* texture);
uintptr_t GetTextureFromCVTextureCache(void* texture);
// A BGRA pixel buffer of the size; the caller deletes it.
ios::PixelBuffer* CreateCVPixelBuffer(int width, int height);
void* CreateReadableTextureFromCVTextureCache(void* cache, int width, int height, ios::PixelBuffer** pixelBuffer);

// The system's status codes.
constexpr int kCVReturnInvalidArgument = -6661;
constexpr int kCVReturnUnsupported = -6663;
