#include "Runtime/GfxDevice/GfxSurfaceRecords.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void GfxSurfaceRecords::AdoptBackBuffers(GfxDevice& device, const RenderSurfaceBase* color,
                                         const RenderSurfaceBase* depth)
{
    if (color == nullptr || depth == nullptr || backBufferColor == nullptr || backBufferDepth == nullptr)
        return;
    device.CopyRenderSurfaceRecord(backBufferColor, color);
    device.CopyRenderSurfaceRecord(backBufferDepth, depth);
    backBufferColor->isBackBuffer = 1;
    backBufferDepth->isBackBuffer = 1;
}

RenderSurfaceBase* GfxSurfaceRecords::Allocate(size_t recordSize, bool isColor)
{
    auto* surface = static_cast<RenderSurfaceBase*>(TESSALY_MALLOC_ALIGNED(kMemGfxDevice, recordSize, 16));
    std::memset(static_cast<void*>(surface), 0, recordSize);
    surface->samples = 1;
    surface->isColor = isColor ? 1 : 0;
    return surface;
}

void GfxSurfaceRecords::Free(RenderSurfaceBase* surface)
{
    TESSALY_FREE(kMemGfxDevice, surface);
}

void GfxSurfaceRecords::Copy(RenderSurfaceBase* destination, const RenderSurfaceBase* source, size_t recordSize)
{
    std::memcpy(static_cast<void*>(destination), source, recordSize);
}

void GfxSurfaceRecords::DescribeEmpty(RenderSurfaceBase* surface, const RenderSurfaceDesc& desc)
{
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = 1;
    surface->flags = kSurfaceCreateNoStorage;
    surface->dimension = kTexDim2D;
    surface->isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
}

void GfxSurfaceRecords::DescribeColor(RenderSurfaceBase* surface, TextureID textureId, int32_t width, int32_t height,
                                      int32_t samples, int32_t depth, int32_t dimension, uint32_t createFlags)
{
    surface->textureId = textureId;
    surface->width = width;
    surface->height = height;
    surface->depth = depth;
    surface->samples = samples;
    surface->flags = createFlags;
    surface->dimension = dimension;
    surface->isBackBuffer = 0;
}

void GfxSurfaceRecords::DescribeDepth(RenderSurfaceBase* surface, TextureID textureId, int32_t width, int32_t height,
                                      int32_t samples, int32_t dimension, uint32_t createFlags)
{
    DescribeColor(surface, textureId, width, height, samples, dimension == kTexDim2DArray ? 2 : 1, dimension,
                  createFlags);
}
