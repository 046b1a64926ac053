#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up and the player loop need of the camera list and the renderer list. Without one
// registered no camera renders: the frame steps that reach it are skipped. Main thread only.
class CameraListService
{
public:
    virtual ~CameraListService() = default;

    virtual bool NeedsFrameReset() = 0;
    // Resets the renderers' per-frame state, then the camera list's.
    virtual void ResetFrame() = 0;
    virtual void UpdateRenderers() = 0;
    // The light probes and lighting pass before rendering.
    virtual void UpdateProbesAndLighting() = 0;
    virtual void BeginFrame() = 0;
    virtual void RenderDisplay(int displayIndex) = 0;
    virtual void BatchModePass() = 0;
    virtual void EndOfFramePass() = 0;
};

// Filled by the camera module's unit.
inline void SetCameraListService(CameraListService* service)
{
    ModuleServiceSlot<CameraListService>::Set(service);
}
inline CameraListService* GetCameraListService()
{
    return ModuleServiceSlot<CameraListService>::Get();
}
