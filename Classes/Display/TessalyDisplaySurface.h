#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace ios
{
class EAGLContext;
class EAGLLayer;
} // namespace ios

// A display's rendering-surface record, shared by both APIs. Plain data, allocated zero-filled; render
// plug-ins read it directly, so the field order is fixed.
struct TessalyDisplaySurfaceBase
{
    RenderSurfaceBase* engineColorBuffer;
    RenderSurfaceBase* engineDepthBuffer;
    RenderSurfaceBase* systemColorBuffer;
    RenderSurfaceBase* systemDepthBuffer;
    void* cvTextureCache;
    void* cvTextureCacheTexture;
    void* cvPixelBuffer;
    uint32_t targetWidth;
    uint32_t targetHeight;
    uint32_t systemWidth;
    uint32_t systemHeight;
    int32_t msaaSamples;
    int32_t useCVTextureCache;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    int32_t allowScreenshot;
    TessalyRenderingAPI api;
};

// The OpenGL ES record. Zero in a GL name field means the object does not exist.
struct TessalyDisplaySurfaceGLES : TessalyDisplaySurfaceBase
{
    ios::EAGLLayer* layer;
    ios::EAGLContext* context;
    uint32_t systemFB;
    uint32_t systemColorRB;
    uint32_t targetFB;
    uint32_t targetColorTexture;
    uint32_t msaaFB;
    uint32_t msaaColorRB;
    RenderSurfaceBase* resolvedColorBuffer;
    uint32_t depthRB;
    uint32_t colorFormat;
    uint32_t depthFormat;
};

// The argument of a surface rebuild; a rendering size <= 0 follows the system size.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount;
    int32_t renderW;
    int32_t renderH;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    int32_t useCVTextureCache;
};
