#include "Runtime/UI/UIModule.h"

#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace uimoduledetail
{
// The canvas list pass of slots 22 and 64: every root canvas whose renderers changed since brings its
// batches up to date, so that scripts of the frame see their elements' depths.
void UpdateCanvasesStep()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManager())
        manager->UpdateCanvases();
}

void WillRenderCanvasesStep()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManager())
        manager->WillRenderCanvasesStep();
}

// The canvases in front of a camera, before the will-render callback: the same update.
void CameraCanvasesPassStep()
{
    UpdateCanvasesStep();
}

void PrepareOnScreenCameraCanvases()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManager())
        manager->PrepareCameraCanvases(false);
}

void PrepareOffScreenCameraCanvases()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManager())
        manager->PrepareCameraCanvases(true);
}

void DrawOverlayCanvases(int displayIndex)
{
    if (UI::CanvasManager* manager = UI::GetCanvasManager())
        manager->DrawOverlayCanvases(displayIndex);
}

void SetSteps(bool filled)
{
    PlayerLoopStepTable& table = GetPlayerLoopStepTable();
    table.steps[kCanvasUpdateSlot] = filled ? &UpdateCanvasesStep : nullptr;
    table.steps[kCanvasLateUpdateSlot] = filled ? &UpdateCanvasesStep : nullptr;
    table.steps[kCanvasRenderModePassHook] = filled ? &CameraCanvasesPassStep : nullptr;
    table.steps[kCanvasWillRenderHook] = filled ? &WillRenderCanvasesStep : nullptr;
    table.steps[kCanvasFirstCameraListHook] = filled ? &PrepareOnScreenCameraCanvases : nullptr;
    table.steps[kCanvasSecondCameraListHook] = filled ? &PrepareOffScreenCameraCanvases : nullptr;
    table.perDisplayHook = filled ? &DrawOverlayCanvases : nullptr;
}
} // namespace uimoduledetail

void RegisterUIModule()
{
    UI::Canvas::RegisterObjectClass();
    UI::CanvasGroup::RegisterObjectClass();
    UI::CanvasRenderer::RegisterObjectClass();
    UI::CreateCanvasManager();
    uimoduledetail::SetSteps(true);
}

void CleanupUIModule()
{
    uimoduledetail::SetSteps(false);
    UI::DestroyCanvasManager();
    UI::Canvas::ForgetCanvasMaterials();
}

TESSALY_MODULE_REGISTRATION(kUIModule, "tessaly_ui", &RegisterUIModule, &CleanupUIModule, "tessaly_camera",
                            "tessaly_graphics_renderer", "tessaly_transform", "tessaly_gamecode");
