#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

// The engine side of the shell's display surfaces: wrapping the shell's GL objects into engine
// surfaces, empty and destroyed surfaces, the copy into the system surface before present, the
// back-buffer target, and the settings that decide how surfaces are built.

// What the settings modules answer; registered at start-up. Without one: no quality settings, depth on.
class DisplaySurfaceSettings
{
public:
    virtual ~DisplaySurfaceSettings() = default;
    virtual bool HasQualitySettings() const = 0;
    virtual int QualityAntiAliasing() const = 0;
    virtual bool DisableDepthAndStencilBuffers() const = 0;
};
void SetDisplaySurfaceSettings(const DisplaySurfaceSettings* settings);

// The current quality level's anti-aliasing clamped to 0..4, or the default without quality settings.
int EngineQualityAntiAliasing(int defaultValue);
bool EngineUsesLinearColorSpace();
bool EngineDisableDepthAndStencilBuffers();

// The Metal backend's side of the glue, registered by it.
struct MetalSurfaceGlue
{
    RenderSurfaceBase* (*createEmptyRenderSurface)(bool isColor, const RenderSurfaceDesc& desc);
    void (*blitToSystemSurface)(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth);
    void (*setBackbufferSurface)(const RenderTargetSetup& setup);
};
void RegisterMetalSurfaceGlue(const MetalSurfaceGlue* glue);

// Null allocates an empty surface from the selected API's device (null for an unknown API); an existing
// surface drops its texture id and is reset in place to an empty surface of the description.
RenderSurfaceBase* EngineInitRenderSurface(RenderSurfaceBase* surface, bool isColor, const RenderSurfaceDesc& desc);
// Drops the texture id and frees the record. Never null.
void EngineDestroyRenderSurface(RenderSurfaceBase* surface);
// A surface over a GL texture and/or renderbuffer (either name may be 0).
RenderSurfaceBase* EngineGLESCreateRenderBufferSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                                       GLuint renderbuffer, GLenum internalFormat,
                                                       const RenderSurfaceDesc& desc);
// Copies the source into the system surface, scaled to its size.
void EngineBlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Makes the pair the concrete device's active targets.
void EngineSetBackbufferSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
