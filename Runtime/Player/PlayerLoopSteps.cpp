#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Animation/AnimationUpdateLists.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameManagerLoopSteps.h"
#include "Runtime/Bindings/MouseEvents.h"
#include "Runtime/Camera/CameraListService.h"
#include "Runtime/Camera/ParticleSystemService.h"
#include "Runtime/CloudServices/CloudServicesLoopSteps.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/CoreLoopSteps.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/GI/GILoopSteps.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameCodeLoopSteps.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceLoopSteps.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/AsyncUploadManager.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Graphics/ScreenLoopSteps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/TextureService.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"
#include "Runtime/Input/InputLoopSteps.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/Glue/QueuedSendMessages.h"
#include "Runtime/Player/PlayerRenderSteps.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/Wind/WindManager.h"
#include "Runtime/TextRendering/TextRenderingModule.h"
#include "Runtime/Time/TimeLoopSteps.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/UI/CanvasLoopSteps.h"
#include "Runtime/WebRequest/WebRequestLoopSteps.h"

// The frame's table. Each owning module's steps come from its loop-steps header; the steps here add
// what the player decides (whether the world plays, whether frames render, batch mode) or reach a
// module through its registered service, and do nothing while the module is absent.
namespace playerloopstepsdetail
{
void EmptyStep() {}

void AudioFixedUpdateStep()
{
    IAudio* audio = AudioInterfaceInstance();
    if (audio != nullptr && IsWorldPlaying())
        audio->FixedUpdate();
}

void AudioUpdateStep()
{
    if (IAudio* audio = AudioInterfaceInstance())
        audio->Update();
}

void AudioBeforeRenderStep()
{
    IAudio* audio = AudioInterfaceInstance();
    const GfxDevice* device = GfxDeviceInstance();
    if (audio != nullptr && IsFrameRenderingEnabled() && device != nullptr && device->IsInsideFrame())
        audio->OnBeforeRender();
}

// A fixed step called from outside the loop (a test, an editor-style tool) would advance the world
// behind the clock's back, so it runs only inside it.
void Physics2DFixedStep()
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    if (physics != nullptr && IsInsidePlayerLoop())
        physics->SimulateFixedStep();
}

// The 3D passes, like the 2D one, run only inside the loop, whose clock they read.
void PhysicsBeforeFixedStep()
{
    IPhysics* physics = PhysicsInterfaceInstance();
    const TimeManager* time = GetTimeManager();
    if (physics != nullptr && time != nullptr && IsInsidePlayerLoop() && time->IsFixedStepDue())
        physics->ResetInterpolatedPoses();
}

void PhysicsSimulateStep()
{
    IPhysics* physics = PhysicsInterfaceInstance();
    const TimeManager* time = GetTimeManager();
    if (physics != nullptr && time != nullptr && IsInsidePlayerLoop())
        physics->SimulateFixedStep(time->GetFixedDeltaTime());
}

void PhysicsAfterFixedStep()
{
    IPhysics* physics = PhysicsInterfaceInstance();
    const TimeManager* time = GetTimeManager();
    if (physics != nullptr && time != nullptr && IsInsidePlayerLoop())
        physics->InterpolateBodies(static_cast<float>(time->GetCurrentTime() - time->GetFixedTime()),
                                   time->GetFixedDeltaTime());
}

void Physics2DAfterFixedStep()
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    if (physics != nullptr && IsInsidePlayerLoop())
        physics->InterpolateBodies();
}

// Both legacy animation steps advance the list of the step in progress, and only while the world plays.
void LegacyAnimationStep()
{
    const TimeManager* time = GetTimeManager();
    if (time != nullptr && IsWorldPlaying())
        UpdateAnimationLists(time->IsUsingFixedTime(), time->GetCurrentTime());
}

void BeginFrameTimeStep()
{
    CameraListService* cameras = GetCameraListService();
    if (cameras != nullptr && cameras->NeedsFrameReset())
        cameras->ResetFrame();
    TimeManagerUpdate();
}

void ScreenInputStateStep()
{
    Vector2f pointer;
    if (!IsBatchMode() && GetInputPointerPosition(pointer))
        UpdateCursorInsideWindow(pointer);
}

// Unscaled time: a paused game (time scale 0) still reads its axes, as its pause menu needs.
void InputUpdateStep()
{
    double deltaTime = 0.0;
    if (IsWorldPlaying() && GetUnscaledFrameDeltaTime(deltaTime))
        UpdateInputAxes(static_cast<float>(deltaTime));
}

void BackgroundWorkerCompletionStep()
{
    if (ResourceWorkerService* workers = GetResourceWorkerService())
        workers->RunBackgroundWorkerCompletions();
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
    UpdateTemporaryRenderTexturePool();
    CallPlayerLoopHook(kFontTextureUpkeepHook);
}

void FixedBehaviourUpdateStep()
{
    if (IsWorldPlaying())
        FixedBehaviourUpdate();
}

void DelayedCallsFixedStep()
{
    if (IsWorldPlaying())
        FixedFrameDelayedCalls();
}

void NetworkManagerUpdateStep()
{
    if (IsWorldPlaying())
        NetworkManagerUpdate();
}

void MasterServerInterfaceUpdateStep()
{
    if (IsWorldPlaying())
        MasterServerInterfaceUpdate();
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
    if (SubstanceSystemService* substance = GetSubstanceSystemService())
        substance->Update(false);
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
    EndOfFrameDelayedCalls();
    CallPlayerLoopHook(kEndOfFrameHook);
}

void CameraListEndFrameStep()
{
    if (CameraListService* cameras = GetCameraListService())
        cameras->EndOfFramePass();
}

void ScreenUpdateStep()
{
    if (ScreenManagerUpdate())
    {
        SetFrameRenderedNotPresented(false);
        SetScreenChanged(true);
    }
}

// The pointer reaches the GUI as mouse button 0 at the input manager's position, flipped to run down
// from the display's top; a free pointer at negative coordinates is no pointer.
void GUIEventQueueStep()
{
    ImmediateModeGUIService* gui = GetImmediateModeGUIService();
    if (gui == nullptr)
        return;
    const InputManager* input = GetInputManager();
    const ScreenManager* screen = ScreenManagerInstancePtr();
    if (input != nullptr && screen != nullptr)
    {
        constexpr int32_t kMouseButton0 = 323;
        const bool held = input->GetKey(kMouseButton0);
        const Vector2f pointer = input->GetPointerPosition();
        if (held || (pointer.x >= 0.0f && pointer.y >= 0.0f))
            gui->QueuePointer(held, Vector2f(pointer.x, static_cast<float>(screen->GetHeight()) - pointer.y));
    }
    gui->ProcessEventQueue();
}

void GUIRepaintDisplayHook(int displayIndex)
{
    if (ImmediateModeGUIService* gui = GetImmediateModeGUIService())
        gui->RepaintDisplay(displayIndex);
}

void SendMouseEventsStep()
{
    const BuildSettings* settings = GetBuildSettings();
    if (IsWorldPlaying() && settings != nullptr && settings->usesOnMouseEvents)
        SendManagedMouseEvents();
}

void GUIEventQueueClearStep()
{
    if (ImmediateModeGUIService* gui = GetImmediateModeGUIService())
        gui->ClearEventQueue();
}

void AsyncUploadTimeSliceStep()
{
    if (AsyncUploadManager* uploads = AsyncUploadManagerInstance())
        uploads->ApplyQualitySettings();
}

// The director's steps: the world-playing and rendering conditions are the player's, the clocks the
// time manager's (none loaded: no time passes).
void DirectorPrepareStep()
{
    DirectorManager* director = GetDirectorManager();
    if (director == nullptr)
        return;
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        director->PrepareStep(0, 0, 1);
    else
        director->PrepareStep(time->GetDeltaTime(), time->GetUnscaledDeltaTime(), time->GetTimeScale());
}

void DirectorFixedPrepareStep()
{
    DirectorManager* director = GetDirectorManager();
    if (director == nullptr || !IsWorldPlaying())
        return;
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        director->FixedPrepareStep(0, 1);
    else
        director->FixedPrepareStep(time->GetFixedDeltaTime(), time->GetTimeScale());
}

void RunDirectorStage(DirectorStage stage, bool onlyWhilePlaying)
{
    DirectorManager* director = GetDirectorManager();
    if (director != nullptr && (!onlyWhilePlaying || IsWorldPlaying()))
        director->StageStep(stage);
}

void DirectorFixedStageStep()
{
    RunDirectorStage(kDirectorFixedStage, true);
}
void DirectorAfterPhysicsFixedStageStep()
{
    RunDirectorStage(kDirectorAfterPhysicsFixedStage, true);
}
void DirectorAfterUpdateStageStep()
{
    RunDirectorStage(kDirectorAfterUpdateStage, false);
}
void DirectorBeforeAnimationStageStep()
{
    RunDirectorStage(kDirectorBeforeAnimationStage, true);
}
void DirectorAfterAnimationStageStep()
{
    RunDirectorStage(kDirectorAfterAnimationStage, true);
}
void DirectorAfterLateUpdateStageStep()
{
    RunDirectorStage(kDirectorAfterLateUpdateStage, false);
}
void DirectorBeforeRenderStageStep()
{
    GfxDevice* device = GfxDeviceInstance();
    if (IsFrameRenderingEnabled() && device != nullptr && device->IsInsideFrame())
        RunDirectorStage(kDirectorBeforeRenderStage, false);
}

void ShaderPendingUpdateStep()
{
    if (ShaderObjectService* shaderObjects = GetShaderObjectService())
        shaderObjects->ApplyPendingUpdates();
}
} // namespace playerloopstepsdetail

void RegisterPlayerLoopSteps()
{
    using namespace playerloopstepsdetail;
    SetPlayerLoopStep(kBeginFrameTimeSlot, BeginFrameTimeStep);
    SetPlayerLoopStep(kAsyncUploadTimeSliceSlot, AsyncUploadTimeSliceStep);
    SetPlayerLoopStep(kEarlyNoOpSlot, EmptyStep);
    SetPlayerLoopStep(kCloudServicesUpdateSlot, CloudServicesUpdateStep);
    SetPlayerLoopStep(kAudioFixedUpdateSlot, AudioFixedUpdateStep);
    SetPlayerLoopStep(kAudioUpdateSlot, AudioUpdateStep);
    SetPlayerLoopStep(kAudioBeforeRenderSlot, AudioBeforeRenderStep);
    SetPlayerLoopStep(kWebRequestUpdateSlot, WebRequestUpdateStep);
    SetPlayerLoopStep(kRealtimeGIUpdateSlot, RealtimeGIUpdateStep);
    SetPlayerLoopStep(kParticleSystemUpdateSlot, ParticleSystemUpdateStep);
    SetPlayerLoopStep(kParticleSystemEndUpdateSlot, ParticleSystemEndUpdateStep);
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
    SetPlayerLoopStep(kStartupDelayedCallsSlot, StartupFrameDelayedCalls);
    SetPlayerLoopStep(kDeferredApplicationEventsSlot, DeferredApplicationEventsStep);
    SetPlayerLoopStep(kEmptyFixedSlot, EmptyStep);
    SetPlayerLoopStep(kFixedBehaviourUpdateSlot, FixedBehaviourUpdateStep);
    SetPlayerLoopStep(kFixedDelayedCallsSlot, DelayedCallsFixedStep);
    SetPlayerLoopStep(kPhysics2DFixedSlot, Physics2DFixedStep);
    SetPlayerLoopStep(kPhysicsBeforeFixedSlot, PhysicsBeforeFixedStep);
    SetPlayerLoopStep(kPhysicsSimulateSlot, PhysicsSimulateStep);
    SetPlayerLoopStep(kPhysicsAfterFixedSlot, PhysicsAfterFixedStep);
    SetPlayerLoopStep(kPhysics2DAfterFixedSlot, Physics2DAfterFixedStep);
    SetPlayerLoopStep(kAnimationFixedSlot, LegacyAnimationStep);
    SetPlayerLoopStep(kAnimationUpdateSlot, LegacyAnimationStep);
    SetPlayerLoopStep(kInputRememberFocusSlot, InputRememberFocus);
    SetPlayerLoopStep(kWindZoneUpdateSlot, WindZoneUpdateStep);
    SetPlayerLoopStep(kGUIEventQueueSlot, GUIEventQueueStep);
    SetPlayerLoopStep(kSendMouseEventsSlot, SendMouseEventsStep);
    SetPlayerLoopStep(kBehaviourUpdateSlot, BehaviourUpdate);
    SetPlayerLoopStep(kDelayedCallsAfterUpdateSlot, DynamicFrameDelayedCalls);
    SetPlayerLoopStep(kNetworkManagerUpdateSlot, NetworkManagerUpdateStep);
    SetPlayerLoopStep(kMasterServerInterfaceUpdateSlot, MasterServerInterfaceUpdateStep);
    SetPlayerLoopStep(kLateBehaviourUpdateSlot, LateBehaviourUpdate);
    SetPlayerLoopStep(kLateUpdateHookSlot, LateUpdateHookStep);
    SetPlayerLoopStep(kCanvasUpdateHooksSlot, CanvasUpdateHooksStep);
    // The same pass again, for the coroutines the late update started.
    SetPlayerLoopStep(kDelayedCallsAfterLateUpdateSlot, DynamicFrameDelayedCalls);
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
    SetPlayerLoopStep(kInputEndFrameSlot, InputEndFrame);
    SetPlayerLoopStep(kGUIEventQueueClearSlot, GUIEventQueueClearStep);
    SetPlayerLoopStep(kShaderPendingUpdateSlot, ShaderPendingUpdateStep);
    SetPlayerLoopStep(kInputResetOnFocusSlot, InputResetOnFocus);
    SetPlayerLoopStep(kAllocatorFrameSlot, AllocatorFrameStep);
    SetPlayerLoopStep(kDeviceStatsResetSlot, DeviceStatsResetStep);
    SetPlayerLoopStep(kDeviceFrameMaintenanceSlot, DeviceFrameMaintenanceStep);
    SetPlayerLoopStep(kFrameRenderedHookSlot, FrameRenderedHookStep);
    SetPlayerLoopStep(kDirectorPrepareSlot, DirectorPrepareStep);
    SetPlayerLoopStep(kDirectorFixedPrepareSlot, DirectorFixedPrepareStep);
    SetPlayerLoopStep(kDirectorFixedStageSlot, DirectorFixedStageStep);
    SetPlayerLoopStep(kDirectorAfterPhysicsFixedStageSlot, DirectorAfterPhysicsFixedStageStep);
    SetPlayerLoopStep(kDirectorAfterUpdateStageSlot, DirectorAfterUpdateStageStep);
    SetPlayerLoopStep(kDirectorBeforeAnimationStageSlot, DirectorBeforeAnimationStageStep);
    SetPlayerLoopStep(kDirectorAfterAnimationStageSlot, DirectorAfterAnimationStageStep);
    SetPlayerLoopStep(kDirectorAfterLateUpdateStageSlot, DirectorAfterLateUpdateStageStep);
    SetPlayerLoopStep(kDirectorBeforeRenderStageSlot, DirectorBeforeRenderStageStep);
    SetPlayerLoopStep(kCanvasUpdateSlot, UI::CanvasListPassStep);
    SetPlayerLoopStep(kCanvasLateUpdateSlot, UI::CanvasListPassStep);
    PlayerLoopStepTable& table = GetPlayerLoopStepTable();
    table.steps[kCanvasRenderModePassHook] = UI::CameraCanvasesPassStep;
    table.steps[kCanvasWillRenderHook] = UI::WillRenderCanvasesStep;
    table.steps[kCanvasFirstCameraListHook] = UI::PrepareOnScreenCameraCanvasesStep;
    table.steps[kCanvasSecondCameraListHook] = UI::PrepareOffScreenCameraCanvasesStep;
    table.perDisplayHook = UI::DrawOverlayCanvasesHook;
    table.overlayHook = GUIRepaintDisplayHook;
    GetPlayerLoopStepTable().steps[kFontTextureUpkeepHook] = TrimTextMeshGenerators;
}
