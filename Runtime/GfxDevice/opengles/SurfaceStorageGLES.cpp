#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr uint32_t kStencilOnlyRow = 32;
constexpr int kBilinearFilter = 1;
constexpr int kClampWrap = 1;
constexpr int kNoCompareChange = 2;

void CreateRefCount(RenderSurfaceGLES& surface)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemGfxDevice, sizeof(int32_t), alignof(int32_t));
    surface.storageRefCount = new (memory) int32_t(1);
}

int32_t AddReference(RenderSurfaceGLES& surface, int32_t delta)
{
    return std::atomic_ref<int32_t>(*surface.storageRefCount).fetch_add(delta) + delta;
}

int MipChainLength(int width, int height, int depth)
{
    int size = std::max({width, height, depth, 1});
    int count = 1;
    while (size > 1)
    {
        size >>= 1;
        ++count;
    }
    return count;
}

void PrepareSurfaceStorage(GfxDeviceGLES& device, RenderSurfaceGLES& surface, int32_t formatRow)
{
    surface.formatRow = formatRow;
    CreateRefCount(surface);
    surface.samples = std::min(surface.samples, std::max(GetGraphicsCapsGLES().maxSamples, 1));
    if (TextureRecordGLES* record = GetSurfaceTextureRecord(device, surface))
        record->formatRow = formatRow;
}

void CreateSurfaceGLObjects(GfxDeviceGLES& device, RenderSurfaceGLES& surface)
{
    GLWrapperGLES& gl = device.GL();
    const GLEnumTablesGLES& tables = gl.Tables();
    const uint32_t row = static_cast<uint32_t>(surface.formatRow);
    TextureRecordGLES* record = device.FindTextureRecord(surface.textureId);
    if (record)
        record->internalFormat = tables.FormatDesc(row).internalFormat;
    if (record && record->name != 0)
    {
        gl.BindTextureOnUnit(0, record->name, surface.dimension);
        const int mipCount =
            (surface.flags & kSurfaceMipMaps)
                ? MipChainLength(surface.width, surface.height, surface.dimension == kTexDim3D ? surface.depth : 1)
                : 1;
        gl.TextureStorage(record->name, surface.dimension, row, mipCount, surface.width, surface.height, surface.depth);
        record->width = surface.width;
        record->height = surface.height;
        record->depth = surface.dimension == kTexDimCube ? 6 : surface.depth;
        record->mipCount = mipCount;
        surface.ownsStorage = true;
        if (surface.dimension == kTexDim2D)
            gl.TextureSampling(kTexDim2D, kBilinearFilter, kClampWrap, 0, mipCount > 1, kNoCompareChange, 0.0f, 0);
        return;
    }
    if (surface.renderbuffer == 0)
    {
        surface.renderbuffer = gl.CreateRenderbuffer(surface.samples, row, surface.width, surface.height);
        surface.ownsStorage = true;
    }
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (surface.stencilRenderbuffer == 0 && !gles.noDepthCubemap && !gles.hasPackedDepthStencil &&
        tables.FormatHasStencil(row))
        surface.stencilRenderbuffer =
            gl.CreateRenderbuffer(surface.samples, kStencilOnlyRow, surface.width, surface.height);
}
} // namespace

TextureRecordGLES* GetSurfaceTextureRecord(GfxDeviceGLES& device, RenderSurfaceGLES& surface)
{
    if (surface.textureId == 0 || surface.renderbuffer != 0)
        return device.FindTextureRecord(surface.textureId);
    TextureRecordGLES* record = device.EnsureTextureRecord(surface.textureId);
    if (record->name == 0)
    {
        record->name = device.GL().GenTexture();
        record->dimension = surface.dimension;
        surface.ownsStorage = true;
    }
    return record;
}

void CreateColorSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, int32_t formatRow)
{
    PrepareSurfaceStorage(device, surface, formatRow);
    if ((surface.flags & kSurfaceCreateNoStorage) == 0)
        CreateSurfaceGLObjects(device, surface);
}

void CreateDepthSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, int32_t formatRow)
{
    CreateColorSurfaceStorageGLES(device, surface, formatRow);
    const TextureRecordGLES* record = device.FindTextureRecord(surface.textureId);
    if (!record || record->name == 0 || (surface.flags & kSurfaceDepthCompare) == 0 || surface.samples >= 2)
        return;
    GLWrapperGLES& gl = device.GL();
    gl.BindTextureOnUnit(0, record->name, surface.dimension);
    const GLenum target = gl.Tables().TextureTarget(surface.dimension);
    gl.gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.gl.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.ForgetTextureSampling(record->name);
}

void ReleaseSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface)
{
    if (!surface.storageRefCount)
        return;
    GLWrapperGLES& gl = device.GL();
    if (AddReference(surface, -1) < 1)
    {
        TESSALY_FREE(kMemGfxDevice, surface.storageRefCount);
        if (surface.textureId != 0)
        {
            // A texture the storage made goes with the last reference; the shell's stays its own.
            if (TextureRecordGLES* record = device.FindTextureRecord(surface.textureId))
            {
                if (surface.ownsStorage && record->name != 0)
                    gl.DeleteTexture(record->name);
                device.RemoveTextureRecord(surface.textureId);
            }
        }
        if (surface.ownsStorage && surface.renderbuffer != 0)
            gl.DeleteRenderbuffer(surface.renderbuffer);
        if (surface.stencilRenderbuffer != 0)
            gl.DeleteRenderbuffer(surface.stencilRenderbuffer);
        surface.ownsStorage = false;
    }
    else if (surface.textureId != 0)
    {
        // Other records still use the GL texture; only this id goes.
        device.RemoveTextureRecord(surface.textureId);
    }
    surface.storageRefCount = nullptr;
    surface.renderbuffer = 0;
    surface.stencilRenderbuffer = 0;
}

void AliasSurfaceTextureGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, TextureID texture)
{
    if (surface.storageRefCount)
        AddReference(surface, 1);
    if (texture == 0)
        return;
    if (const TextureRecordGLES* source = device.FindTextureRecord(texture))
    {
        const TextureRecordGLES copy = *source;
        *device.EnsureTextureRecord(surface.textureId) = copy;
    }
}

void InitPlatformSurfaceRecord(RenderSurfaceGLES& surface, bool isColor, const RenderSurfaceDesc& desc)
{
    int32_t* count = surface.storageRefCount;
    static_cast<RenderSurfaceBase&>(surface) = RenderSurfaceBase{};
    surface.isColor = isColor ? 1 : 0;
    surface.width = desc.width;
    surface.height = desc.height;
    surface.isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
    surface.samples = 1;
    surface.flags = kSurfaceCreateNoStorage;
    surface.dimension = kTexDim2D;
    surface.storageRefCount = count;
    if (!surface.storageRefCount)
        CreateRefCount(surface);
}

RenderSurfaceGLES* CreatePlatformRenderSurface(GfxDeviceGLES& device, bool isColor, const RenderSurfaceDesc& desc)
{
    auto* surface = static_cast<RenderSurfaceGLES*>(device.AllocRenderSurface(isColor));
    InitPlatformSurfaceRecord(*surface, isColor, desc);
    return surface;
}

RenderSurfaceGLES* CreateRenderbufferSurface(GfxDeviceGLES& device, RenderSurfaceGLES* surface, bool isColor,
                                             int32_t dimension, TextureID texture, GLuint renderbuffer,
                                             int32_t formatRow, uint32_t flags, const RenderSurfaceDesc& desc)
{
    if (flags & kSurfaceCreateNoStorage)
    {
        if (!surface)
            return CreatePlatformRenderSurface(device, isColor, desc);
        InitPlatformSurfaceRecord(*surface, isColor, desc);
        return surface;
    }
    if (!surface)
        surface = static_cast<RenderSurfaceGLES*>(device.AllocRenderSurface(isColor));
    surface->textureId = texture;
    surface->flags = flags;
    surface->dimension = dimension;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->depth = desc.depth;
    surface->samples = std::min(desc.samples, std::max(GetGraphicsCapsGLES().maxSamples, 1));
    surface->isColor = isColor ? 1 : 0;
    surface->isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
    if (!surface->storageRefCount)
        CreateRefCount(*surface);
    surface->renderbuffer = renderbuffer;
    surface->ownsStorage = false;
    surface->formatRow = formatRow;
    surface->stencilRenderbuffer = 0;
    if (TextureRecordGLES* record = device.FindTextureRecord(surface->textureId))
    {
        record->formatRow = formatRow;
        record->width = surface->width;
        record->height = surface->height;
        record->depth = 1;
        record->mipCount = 1;
    }
    return surface;
}

TextureID RegisterPlatformTexture(GfxDeviceGLES& device, RenderSurfaceGLES* surface, GLuint texture)
{
    if (texture == 0)
        return surface ? surface->textureId : 0;
    TextureID id = surface ? surface->textureId : 0;
    if (id == 0)
        id = device.AllocateTextureId();
    TextureRecordGLES* record = device.EnsureTextureRecord(id);
    record->name = texture;
    record->dimension = kTexDim2D;
    record->formatRow = surface ? surface->formatRow : 3;
    record->width = surface ? surface->width : 1;
    record->height = surface ? surface->height : 1;
    record->depth = 1;
    record->mipCount = 1;
    return id;
}
