#include "Classes/Services/CVTextureCache.h"

#include <cstdio>

#include "Platform/iOS/Services/MediaAsset.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/EngineEntryPoints.h"

namespace
{
bool IsMetal()
{
    return EngineSelectedRenderingAPI() == kRenderingAPIMetal;
}
} // namespace

void* CreateCVTextureCache()
{
    // The same text under both rendering APIs.
    std::printf("Error at CVOpenGLESTextureCacheCreate: %d\n", kCVReturnUnsupported);
    std::fflush(stdout);
    return nullptr;
}

void FlushCVTextureCache(void* /*cache*/) {}

void* CreateTextureFromCVTextureCache(void* cache, void* /*imageBuffer*/, int /*width*/, int /*height*/)
{
    std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n",
                cache == nullptr ? kCVReturnInvalidArgument : kCVReturnUnsupported);
    std::fflush(stdout);
    return nullptr;
}

unsigned GetGLTextureFromCVTextureCache(void* /*texture*/)
{
    if (IsMetal())
        ErrorString("TessalySelectedRenderingAPI() != apiMetal");
    return 0;
}

void* GetMetalTextureFromCVTextureCache(void* /*texture*/)
{
    if (!IsMetal())
        ErrorString("TessalySelectedRenderingAPI() == apiMetal");
    return nullptr;
}

uintptr_t GetTextureFromCVTextureCache(void* texture)
{
    if (IsMetal())
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

ios::PixelBuffer* CreateCVPixelBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* buffer = new ios::PixelBuffer;
    buffer->width = width;
    buffer->height = height;
    buffer->bytes.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return buffer;
}

void* CreateReadableTextureFromCVTextureCache(void* cache, int width, int height, ios::PixelBuffer** pixelBuffer)
{
    *pixelBuffer = CreateCVPixelBuffer(width, height);
    return CreateTextureFromCVTextureCache(cache, *pixelBuffer, width, height);
}
