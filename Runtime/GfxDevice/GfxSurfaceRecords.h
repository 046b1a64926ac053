#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// The surface-record part of a device: the two back-buffer records it presents through, and the shared
// forms of every record (zeroed, 16-byte aligned, as long as the device's record size says). The records
// in front of the back buffer are the device's own; SetBackBufferSurfaces only copies into them.
class GfxSurfaceRecords
{
public:
    // Made by each device at initialisation and freed by it; null until then.
    RenderSurfaceBase* backBufferColor = nullptr;
    RenderSurfaceBase* backBufferDepth = nullptr;

    bool IsBackBuffer(const RenderSurfaceBase* surface) const
    {
        return surface == backBufferColor || surface == backBufferDepth;
    }
    // Copies the shell's records into the back-buffer records through the device's own record copy and
    // marks them as back buffers; nothing happens while either side lacks a record.
    void AdoptBackBuffers(GfxDevice& device, const RenderSurfaceBase* color, const RenderSurfaceBase* depth);

    // One sample and no storage flags until the surface is described.
    static RenderSurfaceBase* Allocate(size_t recordSize, bool isColor);
    static void Free(RenderSurfaceBase* surface);
    static void Copy(RenderSurfaceBase* destination, const RenderSurfaceBase* source, size_t recordSize);

    // A surface the shell wraps: its size, one sample, no storage, 2D.
    static void DescribeEmpty(RenderSurfaceBase* surface, const RenderSurfaceDesc& desc);
    static void DescribeColor(RenderSurfaceBase* surface, TextureID textureId, int32_t width, int32_t height,
                              int32_t samples, int32_t depth, int32_t dimension, uint32_t createFlags);
    // A depth surface has two slices as a 2D array, one otherwise.
    static void DescribeDepth(RenderSurfaceBase* surface, TextureID textureId, int32_t width, int32_t height,
                              int32_t samples, int32_t dimension, uint32_t createFlags);
};
