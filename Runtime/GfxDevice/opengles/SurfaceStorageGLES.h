#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordGLES.h"

class GfxDeviceGLES;

// Surface flags the storage looks at.
enum SurfaceStorageFlagsGLES : uint32_t
{
    kSurfaceMipMaps = 0x2,
    kSurfaceDepthCompare = 0x8,
};

// The storage of render surfaces on OpenGL ES: a GL texture when the surface has a texture id (so it can
// be sampled), else a renderbuffer, plus a stencil renderbuffer where depth and stencil cannot share
// one. Device thread only.

// Storage of the format row; a dummy surface (no-storage flag) gets its count and row but no GL object.
void CreateColorSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, int32_t formatRow);
// As the colour storage; a depth texture for comparison sampling of one sample also compares.
void CreateDepthSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, int32_t formatRow);
// Drops one reference; the last one deletes the GL objects the device made.
void ReleaseSurfaceStorageGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface);
// Makes the surface's texture id a second name of the texture of `texture`, sharing its storage.
void AliasSurfaceTextureGLES(GfxDeviceGLES& device, RenderSurfaceGLES& surface, TextureID texture);
// The surface's texture record, created (with a GL name) on demand; null for surfaces without texture id
// or with a renderbuffer, unless a record already exists.
TextureRecordGLES* GetSurfaceTextureRecord(GfxDeviceGLES& device, RenderSurfaceGLES& surface);

// The shell's surfaces.
void InitPlatformSurfaceRecord(RenderSurfaceGLES& surface, bool isColor, const RenderSurfaceDesc& desc);
RenderSurfaceGLES* CreatePlatformRenderSurface(GfxDeviceGLES& device, bool isColor, const RenderSurfaceDesc& desc);
// A surface over the shell's renderbuffer (or texture, registered separately), of the format row.
RenderSurfaceGLES* CreateRenderbufferSurface(GfxDeviceGLES& device, RenderSurfaceGLES* surface, bool isColor,
                                             int32_t dimension, TextureID texture, GLuint renderbuffer,
                                             int32_t formatRow, uint32_t flags, const RenderSurfaceDesc& desc);
// Gives the shell's GL texture a texture id (allocated when the surface has none); 0 without a texture.
TextureID RegisterPlatformTexture(GfxDeviceGLES& device, RenderSurfaceGLES* surface, GLuint texture);
