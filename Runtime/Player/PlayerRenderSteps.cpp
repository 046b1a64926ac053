#include "Runtime/Player/PlayerRenderSteps.h"

#include "Runtime/Camera/CameraListService.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/SplashScreenService.h"
#include "Runtime/Scenes/ScreenshotCapture.h"

namespace playerrenderstepsdetail
{
constexpr int kSkippedFrameWarningLine = 718;

// The overlay of one display: GUI hook, then the splash screen over everything; for each eye when the
// screen is stereoscopic.
void RenderDisplayOverlay(GfxDevice& device, int displayIndex)
{
    auto drawOverlay = [displayIndex]
    {
        CallOverlayHook(displayIndex);
        if (SplashScreenService* splash = GetSplashScreenService())
            splash->DrawOverlay();
    };
    drawOverlay();
    const ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen != nullptr && screen->IsStereoscopic())
    {
        device.SetStereoTarget(kStereoscopicEyeRight);
        drawOverlay();
        device.SetStereoTarget(kStereoscopicEyeLeft);
    }
}
} // namespace playerrenderstepsdetail

void PresentIfPendingStep()
{
    GfxDevice* device = GfxDeviceInstance();
    if (IsBatchMode() || device == nullptr)
        return;
    if (device->GetPresentMode() == kPresentEarly && IsFrameRenderedNotPresented())
        PresentFrame();
}

void SkinningStep()
{
    GfxDevice* device = GfxDeviceInstance();
    const SkinnedMeshUpdater updateSkinnedMeshes = GetSkinnedMeshUpdater();
    if (IsFrameRenderingEnabled() && device != nullptr && device->IsValidState() && updateSkinnedMeshes != nullptr)
        updateSkinnedMeshes();
}

void RenderFrameStep()
{
    if (IsFrameRenderingEnabled() && !IsBatchMode())
        PlayerRenderFrame(false);
}

// With OpenGL ES the shell captures before it presents, from the surface it resolved into.
void ScreenshotStep()
{
    if (IsFrameRenderingEnabled() && HasGfxDevice() && !GraphicsCapsInstance()->capturesScreenshotBeforePresent)
        CapturePendingScreenshot();
}

void PresentStep()
{
    GfxDevice* device = GfxDeviceInstance();
    // A lost device rendered nothing this frame: nothing is presented and the frame stays unpresented.
    if (!IsFrameRenderingEnabled() || IsBatchMode() || device == nullptr || !device->IsValidState())
        return;
    const GfxPresentMode presentMode = device->GetPresentMode();
    device->FinishRendering();
    PresentFrameForMode(presentMode);
}

void PlayerRenderFrame(bool presentNow)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    // One attempt per frame: a device that stays lost must not hold the main thread in this loop.
    if (!device->IsValidState() && (!device->HandleInvalidState() || !device->IsValidState()))
    {
        ReportMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, __FILE__,
                      playerrenderstepsdetail::kSkippedFrameWarningLine, kLogMessage, 0);
        return;
    }
    CameraListService* cameras = GetCameraListService();
    if (cameras != nullptr)
        cameras->BeginFrame();
    if (!device->IsInsideFrame())
        device->BeginFrame();

    // Only the main display is active.
    const int displayIndex = 0;
    if (cameras != nullptr)
        cameras->RenderDisplay(displayIndex);
    CallPerDisplayHook(displayIndex);
    playerrenderstepsdetail::RenderDisplayOverlay(*device, displayIndex);
    EndRenderedFrameHousekeeping(*device);

    SetFrameRenderedNotPresented(true);
    if (presentNow)
    {
        device->FinishRendering();
        EndFrameAndPresent();
    }
}

void PresentFrameForMode(GfxPresentMode presentMode)
{
    if (presentMode == kPresentAtFrameEnd || (presentMode == kPresentEarly && IsScreenChanged()))
        PresentFrame();
    SetScreenChanged(false);
}

void PresentFrame()
{
    EndFrameAndPresent();
}

void EndFrameAndPresent()
{
    if (GfxDevice* device = GfxDeviceInstance())
    {
        device->EndFrame();
        device->PresentFrame();
    }
    SetFrameRenderedNotPresented(false);
}
