#include "Runtime/Player/PlayerLoop.h"

#include <cstddef>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Time/TimeLoopSteps.h"

namespace playerloopdetail
{
// The loop's steps and what it keeps from one frame to the next.
struct PlayerLoopState
{
    PlayerLoopStepTable stepTable;
    bool worldPlaying = false;
    bool insidePlayerLoop = false;
    bool screenChanged = true;
    bool frameRenderedNotPresented = true;
    bool renderThisFrame = true;
    int targetFrameRate = -1;
};

PlayerLoopState s_Loop;

constexpr int kRecursionErrorLine = 56;
const char* const kRecursionError =
    "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. Please contact "
    "Customer Support with a sample project so that we can reproduce the problem and troubleshoot it.";

void CallSlot(int slot)
{
    if (PlayerLoopStep step = s_Loop.stepTable.steps[slot])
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
    InsidePlayerLoopScope() { s_Loop.insidePlayerLoop = true; }
    ~InsidePlayerLoopScope() { s_Loop.insidePlayerLoop = false; }
    InsidePlayerLoopScope(const InsidePlayerLoopScope&) = delete;
    InsidePlayerLoopScope& operator=(const InsidePlayerLoopScope&) = delete;
};
} // namespace playerloopdetail

PlayerLoopStepTable& GetPlayerLoopStepTable()
{
    return playerloopdetail::s_Loop.stepTable;
}

void SetPlayerLoopStep(PlayerLoopSlot slot, PlayerLoopStep step)
{
    playerloopdetail::s_Loop.stepTable.steps[slot] = step;
}

void PlayerLoop()
{
    if (playerloopdetail::s_Loop.insidePlayerLoop)
    {
        ReportMessage(playerloopdetail::kRecursionError, 0, __FILE__, playerloopdetail::kRecursionErrorLine, kLogError,
                      0);
        return;
    }
    playerloopdetail::InsidePlayerLoopScope scope;
    playerloopdetail::s_Loop.worldPlaying = GetPlayModeFlag();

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
    if (playerloopdetail::s_Loop.stepTable.perDisplayHook != nullptr)
        playerloopdetail::s_Loop.stepTable.perDisplayHook(displayIndex);
}

void CallOverlayHook(int displayIndex)
{
    if (playerloopdetail::s_Loop.stepTable.overlayHook != nullptr)
        playerloopdetail::s_Loop.stepTable.overlayHook(displayIndex);
}

bool IsWorldPlaying()
{
    return playerloopdetail::s_Loop.worldPlaying;
}

void SetWorldPlaying(bool playing)
{
    playerloopdetail::s_Loop.worldPlaying = playing;
}

bool IsFrameRenderingEnabled()
{
    return playerloopdetail::s_Loop.renderThisFrame;
}

void SetFrameRenderingEnabled(bool enabled)
{
    playerloopdetail::s_Loop.renderThisFrame = enabled;
}

bool IsScreenChanged()
{
    return playerloopdetail::s_Loop.screenChanged;
}

void SetScreenChanged(bool changed)
{
    playerloopdetail::s_Loop.screenChanged = changed;
}

bool IsFrameRenderedNotPresented()
{
    return playerloopdetail::s_Loop.frameRenderedNotPresented;
}

void SetFrameRenderedNotPresented(bool value)
{
    playerloopdetail::s_Loop.frameRenderedNotPresented = value;
}

int GetTargetFrameRate()
{
    return playerloopdetail::s_Loop.targetFrameRate;
}

void SetTargetFrameRateValue(int frameRate)
{
    playerloopdetail::s_Loop.targetFrameRate = frameRate;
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
    return playerloopdetail::s_Loop.insidePlayerLoop;
}

void SetTargetFrameRate(int framesPerSecond)
{
    playerloopdetail::s_Loop.targetFrameRate = framesPerSecond;
    if (GetFramerateChangeCallback() != nullptr)
        GetFramerateChangeCallback()(playerloopdetail::s_Loop.targetFrameRate);
}
