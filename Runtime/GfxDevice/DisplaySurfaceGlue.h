#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// The engine side of the shell's display surfaces: empty and destroyed surfaces, the copy into the
// system surface before present, the back-buffer target, and the settings that decide how surfaces
// are built. Wrapping a backend's own objects into engine surfaces is that backend's export.

// What the settings modules answer; registered at start-up. Without one: no quality settings, depth on.
class DisplaySurfaceSettings
{
public:
    virtual ~DisplaySurfaceSettings() = default;
    virtual bool HasQualitySettings() const = 0;
    virtual int QualityAntiAliasing() const = 0;
    virtual bool DisableDepthAndStencilBuffers() const = 0;
};
inline void SetDisplaySurfaceSettings(const DisplaySurfaceSettings* settings)
{
    ModuleServiceSlot<const DisplaySurfaceSettings>::Set(settings);
}
inline const DisplaySurfaceSettings* GetDisplaySurfaceSettings()
{
    return ModuleServiceSlot<const DisplaySurfaceSettings>::Get();
}

// The current quality level's anti-aliasing clamped to 0..4, or the default without quality settings.
int EngineQualityAntiAliasing(int defaultValue);
bool EngineUsesLinearColorSpace();
bool EngineDisableDepthAndStencilBuffers();

// A backend's side of the glue, registered by the backend with its factory.
struct GfxSurfaceGlue
{
    RenderSurfaceBase* (*createEmptyRenderSurface)(bool isColor, const RenderSurfaceDesc& desc);
    // Receives records already resolved through the main device.
    void (*blitToSystemSurface)(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth);
    void (*setBackbufferSurface)(const RenderTargetSetup& setup);
    // Makes the shell's rebuilt pair the executing device's back buffer.
    void (*adoptBackBufferSurfaces)(RenderSurfaceBase* color, RenderSurfaceBase* depth);
};
void RegisterGfxSurfaceGlue(GfxDeviceRenderer renderer, const GfxSurfaceGlue* glue);
// The glue registered for the renderer; null when none is.
const GfxSurfaceGlue* GfxSurfaceGlueFor(GfxDeviceRenderer renderer);

// Null allocates an empty surface from the selected API's device (null for an unknown API); an existing
// surface drops its texture id and is reset in place to an empty surface of the description.
RenderSurfaceBase* EngineInitRenderSurface(RenderSurfaceBase* surface, bool isColor, const RenderSurfaceDesc& desc);
// Drops the texture id and frees the record. Never null.
void EngineDestroyRenderSurface(RenderSurfaceBase* surface);
// Copies the source into the system surface, scaled to its size.
void EngineBlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Makes the pair the concrete device's active targets.
void EngineSetBackbufferSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
