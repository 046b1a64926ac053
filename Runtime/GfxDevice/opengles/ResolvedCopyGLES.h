#pragma once
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"

class FramebufferManagerGLES;
class GfxDeviceGLES;

// Multisampled surfaces cannot be read or copied directly: they are first resolved, straight into the
// destination or into a temporary single-sampled surface.

// The row of 8-bit RGBA in the GL format table.
constexpr uint32_t kGLRowRGBA8 = 3;

// Whether the surface (copied into `other`, when given) has to be resolved first.
bool SurfaceNeedsResolve(GLWrapperGLES& wrapper, const RenderSurfaceGLES& surface, const RenderSurfaceGLES* other);
// The surface's row of the GL format table; the back buffer's is the default colour format's.
uint32_t SurfaceFormatRow(const GLWrapperGLES& wrapper, const RenderSurfaceGLES& surface);
// Resolves the source, one of the manager's bound colour attachments, into the destination.
void ResolveColorInto(GfxDeviceGLES& device, FramebufferManagerGLES& manager, RenderSurfaceGLES& destination,
                      const RenderSurfaceGLES& source);
// A single-sampled copy of the surface in the format of `other`, bound for reading; null when the
// surface can be read as it is.
RenderSurfaceGLES* MakeResolvedCopy(GfxDeviceGLES& device, FramebufferManagerGLES& manager,
                                    const RenderSurfaceGLES& surface, const RenderSurfaceGLES& other);
// Binds the saved draw framebuffer again and frees the copy (when there is one).
void EndResolvedCopy(GfxDeviceGLES& device, FramebufferManagerGLES& manager, PerContextNameGLES savedDraw,
                     RenderSurfaceGLES* copy);
