#pragma once
#include "Runtime/Camera/CameraListService.h"

// The player loop's steps that reach the camera list and the renderer scene.
class CameraFrameSteps : public CameraListService
{
public:
    bool NeedsFrameReset() override;
    // The renderers' world matrices become last frame's, then the cameras' view-projections.
    void ResetFrame() override;
    // Renderers whose membership changed join or leave the renderer scene.
    void UpdateRenderers() override;
    // The lighting pass: the proxy volumes, then the renderers waiting to join or leave the scene.
    void UpdateProbesAndLighting() override;
    // The off-screen cameras, then the back buffer becomes the active target.
    void BeginFrame() override;
    void RenderDisplay(int displayIndex) override;
    void BatchModePass() override;
    // The immediate draws queued for all cameras are dropped.
    void EndOfFramePass() override;
};
