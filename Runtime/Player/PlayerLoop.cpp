#include "Runtime/Player/PlayerLoop.h"

#include <cstddef>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Time/TimeLoopSteps.h"

namespace playerloopdetail
{
PlayerLoopStepTable s_StepTable;
FramerateChangeCallback s_FramerateChangeCallback = nullptr;

bool s_WorldPlaying = false;
bool s_InsidePlayerLoop = false;
bool s_ScreenChanged = true;
bool s_FrameRenderedNotPresented = true;
bool s_RenderThisFrame = true;
int s_TargetFrameRate = -1;

constexpr int kRecursionErrorLine = 56;
const char* const kRecursionError =
    "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. Please contact "
    "Customer Support with a sample project so that we can reproduce the problem and troubleshoot it.";

void CallSlot(int slot)
{
    if (PlayerLoopStep step = s_StepTable.steps[slot])
        step();
}

// The call order, in three blocks around the fixed-time-step loop.
constexpr PlayerLoopSlot kBeforeFixedSlots[] = {
    kBeginFrameTimeSlot,
    kAsyncUploadTimeSliceSlot,
    kFirstEarlySpareSlot,
    kSecondEarlySpareSlot,
    kThirdEarlySpareSlot,
    kFourthEarlySpareSlot,
    kFifthEarlySpareSlot,
    kEarlyNoOpSlot,
    kCloudServicesUpdateSlot,
    kSpareAfterCloudServicesSlot,
    kWebRequestUpdateSlot,
    kBackgroundWorkerCompletionSlot,
    kScreenInputStateSlot,
    kSpareAfterScreenInputSlot,
    kNoOpBeforePresentSlot,
    kPresentIfPendingSlot,
    kDeviceStatsResetEarlySlot,
    kCachedBundleDownloadsSlot,
    kPreloadManagerUpdateSlot,
    kRendererUpdateSlot,
    kRenderTexturePoolSlot,
    kSpareAfterRenderTexturePoolSlot,
    kCanvasUpdateSlot,
    kInputUpdateSlot,
    kSpareAfterInputUpdateSlot,
    kSpareBeforeStartupDelayedCallsSlot,
    kStartupDelayedCallsSlot,
    kSpareAfterStartupDelayedCallsSlot,
    kDeferredApplicationEventsSlot,
    kSpareAfterDeferredApplicationEventsSlot,
    kDirectorPrepareSlot,
    kPhysicsBeforeFixedSlot,
};

constexpr PlayerLoopSlot kFixedSlots[] = {
    kEmptyFixedSlot,
    kDirectorFixedPrepareSlot,
    kAudioFixedUpdateSlot,
    kFixedBehaviourUpdateSlot,
    kDirectorFixedStageSlot,
    kAnimationFixedSlot,
    kSpareBeforePhysicsSimulateSlot,
    kPhysicsSimulateSlot,
    kPhysics2DFixedSlot,
    kDirectorAfterPhysicsFixedStageSlot,
    kFixedDelayedCallsSlot,
};

constexpr PlayerLoopSlot kAfterFixedSlots[] = {
    kPhysicsAfterFixedSlot,
    kPhysics2DAfterFixedSlot,
    kInputRememberFocusSlot,
    kGUIEventQueueSlot,
    kSendMouseEventsSlot,
    kSpareAfterSendMouseEventsSlot,
    kWindZoneUpdateSlot,
    kBehaviourUpdateSlot,
    kDirectorAfterUpdateStageSlot,
    kDelayedCallsAfterUpdateSlot,
    kSpareAfterDelayedCallsAfterUpdateSlot,
    kDirectorBeforeAnimationStageSlot,
    kAnimationUpdateSlot,
    kDirectorAfterAnimationStageSlot,
    kNetworkManagerUpdateSlot,
    kMasterServerInterfaceUpdateSlot,
    kNetworkingSpareSlot,
    kDeviceFrameMaintenanceSlot,
    kParticleSystemUpdateSlot,
    kLateBehaviourUpdateSlot,
    kLateUpdateHookSlot,
    kDirectorAfterLateUpdateStageSlot,
    kDelayedCallsAfterLateUpdateSlot,
    kCanvasLateUpdateSlot,
    kCanvasUpdateHooksSlot,
    kAudioUpdateSlot,
    kSpareAfterAudioUpdateSlot,
    kSpareBeforeParticleSystemEndUpdateSlot,
    kParticleSystemEndUpdateSlot,
    kProceduralMaterialSlot,
    kSceneBeforeRenderSlot,
    kRealtimeGIUpdateSlot,
    kSkinningSlot,
    kQueuedSendMessageSlot,
    kAudioBeforeRenderSlot,
    kDirectorBeforeRenderStageSlot,
    kJobQueueFrameSlot,
    kCanvasCameraHooksSlot,
    kRenderFrameSlot,
    kCamerasAfterRenderSlot,
    kEndOfFrameSlot,
    kScreenshotSlot,
    kPresentSlot,
    kCameraListEndFrameSlot,
    kFrameRenderedHookSlot,
    kScreenUpdateSlot,
    kInputEndFrameSlot,
    kGUIEventQueueClearSlot,
    kShaderPendingUpdateSlot,
    kInputResetOnFocusSlot,
    kSpareAfterInputResetOnFocusSlot,
    kSpareBeforeAllocatorFrameSlot,
    kAllocatorFrameSlot,
    kGameCenterCallbackSlot,
    kDeviceStatsResetSlot,
};

template <size_t Count> void CallSlots(const PlayerLoopSlot (&slots)[Count])
{
    for (PlayerLoopSlot slot : slots)
        CallSlot(slot);
}

// Cleared on every way out of the frame, a step's exception included.
struct InsidePlayerLoopScope
{
    InsidePlayerLoopScope() { s_InsidePlayerLoop = true; }
    ~InsidePlayerLoopScope() { s_InsidePlayerLoop = false; }
    InsidePlayerLoopScope(const InsidePlayerLoopScope&) = delete;
    InsidePlayerLoopScope& operator=(const InsidePlayerLoopScope&) = delete;
};
} // namespace playerloopdetail

PlayerLoopStepTable& GetPlayerLoopStepTable()
{
    return playerloopdetail::s_StepTable;
}

void SetPlayerLoopStep(PlayerLoopSlot slot, PlayerLoopStep step)
{
    playerloopdetail::s_StepTable.steps[slot] = step;
}

void PlayerLoop()
{
    if (playerloopdetail::s_InsidePlayerLoop)
    {
        ReportMessage(playerloopdetail::kRecursionError, 0, __FILE__, playerloopdetail::kRecursionErrorLine, kLogError,
                      0);
        return;
    }
    playerloopdetail::InsidePlayerLoopScope scope;
    playerloopdetail::s_WorldPlaying = GetPlayModeFlag();

    playerloopdetail::CallSlots(playerloopdetail::kBeforeFixedSlots);
    while (FixedTimeStepDue())
        playerloopdetail::CallSlots(playerloopdetail::kFixedSlots);
    playerloopdetail::CallSlots(playerloopdetail::kAfterFixedSlots);
}

void CallCanvasUpdateHooks()
{
    playerloopdetail::CallSlot(kCanvasRenderModePassHook);
    playerloopdetail::CallSlot(kCanvasWillRenderHook);
}

void CallCanvasCameraHooks()
{
    playerloopdetail::CallSlot(kCanvasSecondCameraListHook);
    playerloopdetail::CallSlot(kCanvasFirstCameraListHook);
}

void CallPlayerLoopHook(PlayerLoopHook hook)
{
    playerloopdetail::CallSlot(hook);
}

void CallPerDisplayHook(int displayIndex)
{
    if (playerloopdetail::s_StepTable.perDisplayHook != nullptr)
        playerloopdetail::s_StepTable.perDisplayHook(displayIndex);
}

void CallOverlayHook(int displayIndex)
{
    if (playerloopdetail::s_StepTable.overlayHook != nullptr)
        playerloopdetail::s_StepTable.overlayHook(displayIndex);
}

bool IsWorldPlaying()
{
    return playerloopdetail::s_WorldPlaying;
}

void SetWorldPlaying(bool playing)
{
    playerloopdetail::s_WorldPlaying = playing;
}

bool IsFrameRenderingEnabled()
{
    return playerloopdetail::s_RenderThisFrame;
}

void SetFrameRenderingEnabled(bool enabled)
{
    playerloopdetail::s_RenderThisFrame = enabled;
}

bool IsScreenChanged()
{
    return playerloopdetail::s_ScreenChanged;
}

void SetScreenChanged(bool changed)
{
    playerloopdetail::s_ScreenChanged = changed;
}

bool IsFrameRenderedNotPresented()
{
    return playerloopdetail::s_FrameRenderedNotPresented;
}

void SetFrameRenderedNotPresented(bool value)
{
    playerloopdetail::s_FrameRenderedNotPresented = value;
}

int GetTargetFrameRate()
{
    return playerloopdetail::s_TargetFrameRate;
}

void SetTargetFrameRateValue(int frameRate)
{
    playerloopdetail::s_TargetFrameRate = frameRate;
}

PlayerPauseState GetPlayerPauseState()
{
    return GetPlayerPause();
}

void SetPlayerPauseState(PlayerPauseState state)
{
    SetPlayerPause(state, false);
}

bool IsInsidePlayerLoop()
{
    return playerloopdetail::s_InsidePlayerLoop;
}

void SetFramerateChangeCallback(FramerateChangeCallback callback)
{
    playerloopdetail::s_FramerateChangeCallback = callback;
}

void SetTargetFrameRate(int framesPerSecond)
{
    playerloopdetail::s_TargetFrameRate = framesPerSecond;
    if (playerloopdetail::s_FramerateChangeCallback != nullptr)
        playerloopdetail::s_FramerateChangeCallback(playerloopdetail::s_TargetFrameRate);
}
