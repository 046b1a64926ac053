#pragma once
#include <cstdint>
#include <memory>

#include "Classes/Display/TessalyDisplaySurface.h"

namespace mtl
{
class CommandQueue;
class Device;
class Drawable;
class MetalLayer;
class Texture;
} // namespace mtl

// The Metal record of a display's surface: the base fields, then the Metal objects over the view's
// layer. Object references are strong (assigning releases the previous one); the layer belongs to the
// view. A drawable and its texture are held only between BeginFrameMTL and EndFrameMTL.
struct TessalyDisplaySurfaceMTL : TessalyDisplaySurfaceBase
{
    mtl::MetalLayer* layer;
    std::shared_ptr<mtl::Device> device;
    std::shared_ptr<mtl::CommandQueue> commandQueue;
    std::shared_ptr<mtl::Drawable> drawable;
    std::shared_ptr<mtl::Texture> systemColorTexture;
    std::shared_ptr<mtl::Texture> targetColorRT;
    std::shared_ptr<mtl::Texture> targetAAColorRT;
    std::shared_ptr<mtl::Texture> depthTexture;
    std::shared_ptr<mtl::Texture> stencilTexture;
    uint32_t colorFormat;
    uint32_t reserved;
};

// Once, when graphics start on Metal: multisampling is supported from then on.
void InitRenderingMTL();
bool MetalMultisamplingSupported();
// The device's own answer; 1 and 4 when it cannot say.
bool DeviceSupportsSampleCount(const mtl::Device& device, uint32_t count);

void SetupSystemSurfaceMTL(TessalyDisplaySurfaceMTL* surface);
void ReleaseSystemSurfaceMTL(TessalyDisplaySurfaceMTL* surface);
void SetupTargetSurfaceMTL(TessalyDisplaySurfaceMTL* surface);
void ReleaseTargetSurfaceMTL(TessalyDisplaySurfaceMTL* surface);
void SetupDepthBufferMTL(TessalyDisplaySurfaceMTL* surface);
void ReleaseDepthBufferMTL(TessalyDisplaySurfaceMTL* surface);
void SetupEngineSurfacesMTL(TessalyDisplaySurfaceMTL* surface);
void ReleaseEngineSurfacesMTL(TessalyDisplaySurfaceMTL* surface);
void BeginFrameMTL(TessalyDisplaySurfaceMTL* surface);
void PreparePresentMTL(TessalyDisplaySurfaceMTL* surface);
void PresentSurfaceMTL(TessalyDisplaySurfaceMTL* surface);
void EndFrameMTL(TessalyDisplaySurfaceMTL* surface);

// Installs the shell's side of the Metal path: the display-surface backend for API 4, the provider of
// the shell's Metal device, the device's frame calls into the shell and the presented-frame reader.
void RegisterMetalDisplaySurfaces();
