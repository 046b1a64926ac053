#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/Glue/QueuedSendMessages.h"
#include "Runtime/Player/ModuleServices/CameraListService.h"
#include "Runtime/Player/ModuleServices/ImmediateModeGUIService.h"
#include "Runtime/Player/ModuleServices/MeshService.h"
#include "Runtime/Player/ModuleServices/ParticleSystemService.h"
#include "Runtime/Player/ModuleServices/ResourceWorkerService.h"
#include "Runtime/Player/ModuleServices/SceneLoadingService.h"
#include "Runtime/Player/ModuleServices/ShaderService.h"
#include "Runtime/Player/ModuleServices/SplashScreenService.h"
#include "Runtime/Player/ModuleServices/TextureService.h"
#include "Runtime/Player/Online/WWWCachedBundleDownload.h"
#include "Runtime/Scenes/ScreenshotCapture.h"
#include "Runtime/Time/TimeManager.h"

// The steps the player itself plugs into the loop. Each reaches the module it drives through that
// module's accessor or registered service and does nothing while the module is absent.
namespace playerloopstepsdetail
{
constexpr int kSkippedFrameWarningLine = 718;
bool s_InputFocusAtFrameStart = false;

void RunDelayedCalls(int32_t modeMask)
{
    if (DelayedCallManager* manager = DelayedCallManagerInstance())
        manager->Update(modeMask);
}

void EmptyStep() {}

void BeginFrameTimeStep()
{
    CameraListService* cameras = GetCameraListService();
    if (cameras != nullptr && cameras->NeedsFrameReset())
        cameras->ResetFrame();
    if (TimeManager* time = GetTimeManager())
        time->Update();
}

void ScreenInputStateStep()
{
    ScreenManager* screen = ScreenManagerInstancePtr();
    const InputManager* input = GetInputManager();
    if (IsBatchMode() || screen == nullptr || input == nullptr)
        return;
    const Vector2f pointer = input->GetPointerPosition();
    screen->SetCursorInsideWindow(pointer.x >= 0.0f && pointer.y >= 0.0f && pointer.x <= float(screen->GetWidth()) &&
                                  pointer.y <= float(screen->GetHeight()));
}

// Unscaled time: a paused game (time scale 0) still reads its axes, as its pause menu needs.
void InputUpdateStep()
{
    InputManager* input = GetInputManager();
    const TimeManager* time = GetTimeManager();
    if (IsWorldPlaying() && input != nullptr && time != nullptr)
        input->UpdateAxes(static_cast<float>(time->GetUnscaledDeltaTime()));
}

void BackgroundWorkerCompletionStep()
{
    if (ResourceWorkerService* workers = GetResourceWorkerService())
        workers->RunBackgroundWorkerCompletions();
}

void PresentIfPendingStep()
{
    GfxDevice* device = GfxDeviceInstance();
    if (IsBatchMode() || device == nullptr)
        return;
    if (device->GetPresentMode() == kPresentEarly && IsFrameRenderedNotPresented())
        PresentFrame();
}

void ResetDeviceStatsForMode(GfxPresentMode presentMode)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device != nullptr && device->GetPresentMode() == presentMode)
        device->ResetFrameStats();
}

void DeviceStatsResetEarlyStep()
{
    ResetDeviceStatsForMode(kPresentEarly);
}

void DeviceStatsResetStep()
{
    ResetDeviceStatsForMode(kPresentAtFrameEnd);
}

void PreloadManagerUpdateStep()
{
    if (SceneLoadingService* scenes = GetSceneLoadingService())
        scenes->IntegrateFinishedOperations();
}

void RendererUpdateStep()
{
    CameraListService* cameras = GetCameraListService();
    if (IsFrameRenderingEnabled() && cameras != nullptr)
        cameras->UpdateRenderers();
}

void RenderTexturePoolStep()
{
    CallPlayerLoopHook(kFontTextureUpkeepHook);
}

void StartupFrameDelayedCallsStep()
{
    RunDelayedCalls(kRunStartupFrame);
}

void FixedBehaviourUpdateStep()
{
    if (IsWorldPlaying())
        FixedBehaviourManagerInstance().Update();
}

void DelayedCallsFixedStep()
{
    if (IsWorldPlaying())
        RunDelayedCalls(kRunFixedFrameRate);
}

void InputRememberFocusStep()
{
    const InputManager* input = GetInputManager();
    s_InputFocusAtFrameStart = input != nullptr && input->HasInputFocus();
}

void BehaviourUpdateStep()
{
    BehaviourManagerInstance().Update();
}

void DelayedCallsAfterUpdateStep()
{
    RunDelayedCalls(kRunDynamicFrameRate);
}

void UpdateManagerAt(ManagerIndex index)
{
    if (!IsWorldPlaying())
        return;
    if (Object* manager = GameManagerByIndex(index))
        static_cast<GameManager*>(manager)->Update();
}

void NetworkManagerUpdateStep()
{
    UpdateManagerAt(kNetworkManager);
}

void MasterServerInterfaceUpdateStep()
{
    UpdateManagerAt(kMasterServerInterfaceManager);
}

void LateBehaviourUpdateStep()
{
    LateBehaviourManagerInstance().Update();
}

void LateUpdateHookStep()
{
    CallPlayerLoopHook(kLateUpdateHook);
}

void CanvasUpdateHooksStep()
{
    CallCanvasUpdateHooks();
}

void CanvasCameraHooksStep()
{
    CallCanvasCameraHooks();
}

void FrameRenderedHookStep()
{
    if (IsFrameRenderingEnabled())
        CallPlayerLoopHook(kFrameRenderedHook);
}

void ProceduralMaterialStep()
{
    TextureService* textures = GetTextureService();
    if (textures != nullptr && textures->HasProceduralMaterials())
        textures->UpdateProceduralMaterialQueue();
}

void SceneBeforeRenderStep()
{
    if (ParticleSystemBeforeRenderHook hook = GetParticleSystemBeforeRenderHook())
        hook();
    if (CameraListService* cameras = GetCameraListService())
        cameras->UpdateProbesAndLighting();
    if (TextureService* textures = GetTextureService())
        textures->UpdateTextures();
}

void SkinningStep()
{
    GfxDevice* device = GfxDeviceInstance();
    MeshService* meshes = GetMeshService();
    if (IsFrameRenderingEnabled() && device != nullptr && device->IsValidState() && meshes != nullptr)
        meshes->UpdateSkinnedMeshes();
}

void JobQueueFrameStep()
{
    ExecuteOneMainThreadJob();
}

void RenderFrameStep()
{
    if (IsFrameRenderingEnabled() && !IsBatchMode())
        PlayerRenderFrame(false);
}

void CamerasAfterRenderStep()
{
    CameraListService* cameras = GetCameraListService();
    if (IsFrameRenderingEnabled() && IsBatchMode() && cameras != nullptr)
        cameras->BatchModePass();
}

void EndOfFrameStep()
{
    if (!IsFrameRenderingEnabled())
        return;
    RunDelayedCalls(kEndOfFrame);
    CallPlayerLoopHook(kEndOfFrameHook);
}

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

void CameraListEndFrameStep()
{
    if (CameraListService* cameras = GetCameraListService())
        cameras->EndOfFramePass();
}

void ScreenUpdateStep()
{
    ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen != nullptr && screen->Update())
    {
        SetFrameRenderedNotPresented(false);
        SetScreenChanged(true);
    }
}

void InputEndFrameStep()
{
    if (InputManager* input = GetInputManager())
        input->ClearPerFrameStates();
}

void GUIEventQueueClearStep()
{
    if (ImmediateModeGUIService* gui = GetImmediateModeGUIService())
        gui->ClearEventQueue();
}

void ShaderPendingUpdateStep()
{
    if (ShaderService* shaders = GetShaderService())
        shaders->ApplyPendingUpdates();
}

void InputResetOnFocusStep()
{
    InputManager* input = GetInputManager();
    if (input != nullptr && input->HasInputFocus() && !s_InputFocusAtFrameStart)
        input->ResetInputState();
}

void AllocatorFrameStep()
{
    AllocatorRegistryInstance().FrameMaintenance(false);
}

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
} // namespace playerloopstepsdetail

void RegisterPlayerLoopSteps()
{
    using namespace playerloopstepsdetail;
    SetPlayerLoopStep(kBeginFrameTimeSlot, BeginFrameTimeStep);
    SetPlayerLoopStep(kEarlyNoOpSlot, EmptyStep);
    SetPlayerLoopStep(kBackgroundWorkerCompletionSlot, BackgroundWorkerCompletionStep);
    SetPlayerLoopStep(kScreenInputStateSlot, ScreenInputStateStep);
    SetPlayerLoopStep(kNoOpBeforePresentSlot, EmptyStep);
    SetPlayerLoopStep(kPresentIfPendingSlot, PresentIfPendingStep);
    SetPlayerLoopStep(kDeviceStatsResetEarlySlot, DeviceStatsResetEarlyStep);
    SetPlayerLoopStep(kCachedBundleDownloadsSlot, UpdateCachedBundleDownloads);
    SetPlayerLoopStep(kPreloadManagerUpdateSlot, PreloadManagerUpdateStep);
    SetPlayerLoopStep(kRendererUpdateSlot, RendererUpdateStep);
    SetPlayerLoopStep(kRenderTexturePoolSlot, RenderTexturePoolStep);
    SetPlayerLoopStep(kInputUpdateSlot, InputUpdateStep);
    SetPlayerLoopStep(kStartupDelayedCallsSlot, StartupFrameDelayedCallsStep);
    SetPlayerLoopStep(kDeferredApplicationEventsSlot, DeferredApplicationEventsStep);
    SetPlayerLoopStep(kEmptyFixedSlot, EmptyStep);
    SetPlayerLoopStep(kFixedBehaviourUpdateSlot, FixedBehaviourUpdateStep);
    SetPlayerLoopStep(kFixedDelayedCallsSlot, DelayedCallsFixedStep);
    SetPlayerLoopStep(kInputRememberFocusSlot, InputRememberFocusStep);
    SetPlayerLoopStep(kBehaviourUpdateSlot, BehaviourUpdateStep);
    SetPlayerLoopStep(kDelayedCallsAfterUpdateSlot, DelayedCallsAfterUpdateStep);
    SetPlayerLoopStep(kNetworkManagerUpdateSlot, NetworkManagerUpdateStep);
    SetPlayerLoopStep(kMasterServerInterfaceUpdateSlot, MasterServerInterfaceUpdateStep);
    SetPlayerLoopStep(kLateBehaviourUpdateSlot, LateBehaviourUpdateStep);
    SetPlayerLoopStep(kLateUpdateHookSlot, LateUpdateHookStep);
    SetPlayerLoopStep(kCanvasUpdateHooksSlot, CanvasUpdateHooksStep);
    // The same pass again, for the coroutines the late update started.
    SetPlayerLoopStep(kDelayedCallsAfterLateUpdateSlot, DelayedCallsAfterUpdateStep);
    SetPlayerLoopStep(kProceduralMaterialSlot, ProceduralMaterialStep);
    SetPlayerLoopStep(kSceneBeforeRenderSlot, SceneBeforeRenderStep);
    SetPlayerLoopStep(kSkinningSlot, SkinningStep);
    SetPlayerLoopStep(kQueuedSendMessageSlot, DeliverQueuedSendMessages);
    SetPlayerLoopStep(kJobQueueFrameSlot, JobQueueFrameStep);
    SetPlayerLoopStep(kCanvasCameraHooksSlot, CanvasCameraHooksStep);
    SetPlayerLoopStep(kRenderFrameSlot, RenderFrameStep);
    SetPlayerLoopStep(kCamerasAfterRenderSlot, CamerasAfterRenderStep);
    SetPlayerLoopStep(kEndOfFrameSlot, EndOfFrameStep);
    SetPlayerLoopStep(kScreenshotSlot, ScreenshotStep);
    SetPlayerLoopStep(kPresentSlot, PresentStep);
    SetPlayerLoopStep(kCameraListEndFrameSlot, CameraListEndFrameStep);
    SetPlayerLoopStep(kScreenUpdateSlot, ScreenUpdateStep);
    SetPlayerLoopStep(kInputEndFrameSlot, InputEndFrameStep);
    SetPlayerLoopStep(kGUIEventQueueClearSlot, GUIEventQueueClearStep);
    SetPlayerLoopStep(kShaderPendingUpdateSlot, ShaderPendingUpdateStep);
    SetPlayerLoopStep(kInputResetOnFocusSlot, InputResetOnFocusStep);
    SetPlayerLoopStep(kAllocatorFrameSlot, AllocatorFrameStep);
    SetPlayerLoopStep(kDeviceStatsResetSlot, DeviceStatsResetStep);
    SetPlayerLoopStep(kDeviceFrameMaintenanceSlot, DeviceFrameMaintenanceStep);
    SetPlayerLoopStep(kFrameRenderedHookSlot, FrameRenderedHookStep);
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
                      playerloopstepsdetail::kSkippedFrameWarningLine, kLogMessage, 0);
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
    playerloopstepsdetail::RenderDisplayOverlay(*device, displayIndex);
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
