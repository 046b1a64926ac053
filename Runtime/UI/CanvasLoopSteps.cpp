#include "Runtime/UI/CanvasLoopSteps.h"

#include "Runtime/UI/CanvasManager.h"

namespace UI
{
void CanvasListPassStep()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->UpdateCanvases();
}

void CameraCanvasesPassStep()
{
    CanvasListPassStep();
}

void WillRenderCanvasesStep()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->WillRenderCanvasesStep();
}

void PrepareOnScreenCameraCanvasesStep()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->PrepareCameraCanvases(false);
}

void PrepareOffScreenCameraCanvasesStep()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->PrepareCameraCanvases(true);
}

void DrawOverlayCanvasesHook(int displayIndex)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->DrawOverlayCanvases(displayIndex);
}
} // namespace UI
