#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The game code's pause state and the graphics device's present mode, declared here so that the shell
// reaches the loop without reaching those modules; a caller that names their values includes their headers.
enum PlayerPauseState : int;
enum GfxPresentMode : int;

// One engine frame: the step functions that the modules plug into a table of slots at start-up, called
// in a fixed order, with the fixed-time-step block repeated while the time manager says another fixed
// step is due (none without a loaded time manager). Main thread only.

using PlayerLoopStep = void (*)();
using PlayerLoopDisplayHook = void (*)(int displayIndex);

constexpr int kPlayerLoopStepCount = 108;

// The frame's slots; a slot's value is its index in the table, which is how registrars address it.
// Slots whose owning module is not built here stay empty until it is.
enum PlayerLoopSlot : int
{
    kBeginFrameTimeSlot = 0,
    // The graphics device's asynchronous-upload time slice and buffer size of the quality level.
    kAsyncUploadTimeSliceSlot = 1,
    // Spare slots: nothing in this system fills them and nothing more is known of them; the loop still
    // calls them where they sit. The first two early spares run in the reverse of their table order.
    kSecondEarlySpareSlot = 2,
    kFirstEarlySpareSlot = 3,
    kThirdEarlySpareSlot = 4,
    kFourthEarlySpareSlot = 5,
    kFifthEarlySpareSlot = 6,
    kEarlyNoOpSlot = 7,
    // The cloud web services manager's update.
    kCloudServicesUpdateSlot = 8,
    kSpareAfterCloudServicesSlot = 9,
    // Completes finished web requests; the web request module is not built yet.
    kWebRequestUpdateSlot = 10,
    kBackgroundWorkerCompletionSlot = 11,
    kScreenInputStateSlot = 12,
    kSpareAfterScreenInputSlot = 13,
    kNoOpBeforePresentSlot = 14,
    kPresentIfPendingSlot = 15,
    kDeviceStatsResetEarlySlot = 16,
    kCachedBundleDownloadsSlot = 17,
    kPreloadManagerUpdateSlot = 18,
    kRendererUpdateSlot = 19,
    kRenderTexturePoolSlot = 20,
    kSpareAfterRenderTexturePoolSlot = 21,
    // The canvas list's pass.
    kCanvasUpdateSlot = 22,
    // When playing, the input manager's per-frame update of its axes.
    kInputUpdateSlot = 23,
    kSpareAfterInputUpdateSlot = 24,
    kSpareBeforeStartupDelayedCallsSlot = 25,
    kStartupDelayedCallsSlot = 26,
    kSpareAfterStartupDelayedCallsSlot = 27,
    kDeferredApplicationEventsSlot = 28,
    kSpareAfterDeferredApplicationEventsSlot = 29,
    // The director's clock advance for the playable graphs, then (below) its fixed-step clock and stages.
    kDirectorPrepareSlot = 30,
    // The 3D bodies' interpolated poses of the last frame undone before the fixed block.
    kPhysicsBeforeFixedSlot = 31,

    // The fixed-time-step block.
    kEmptyFixedSlot = 32,
    kDirectorFixedPrepareSlot = 33,
    // The audio module's steps; audio is not built yet.
    kAudioFixedUpdateSlot = 34,
    kFixedBehaviourUpdateSlot = 35,
    kDirectorFixedStageSlot = 36,
    // The legacy animations that animate physics.
    kAnimationFixedSlot = 37,
    kSpareBeforePhysicsSimulateSlot = 38,
    // The 3D world's fixed step, with the poses written back and the collision messages sent.
    kPhysicsSimulateSlot = 39,
    // The 2D world's fixed step, through the 2D physics module's interface.
    kPhysics2DFixedSlot = 40,
    kDirectorAfterPhysicsFixedStageSlot = 41,
    kFixedDelayedCallsSlot = 42,

    // The 3D bodies' interpolation to the frame's time, after the fixed block.
    kPhysicsAfterFixedSlot = 43,
    // The 2D bodies' interpolation to the frame's time, after the fixed block.
    kPhysics2DAfterFixedSlot = 44,
    kInputRememberFocusSlot = 45,
    // Runs the queued immediate-mode GUI events through the behaviours' OnGUI.
    kGUIEventQueueSlot = 46,
    // When playing and the build settings ask for mouse events, the managed mouse-event dispatcher.
    kSendMouseEventsSlot = 47,
    kSpareAfterSendMouseEventsSlot = 48,
    // The wind states advanced to the current frame time, with the wind the zones sum to.
    kWindZoneUpdateSlot = 49,
    kBehaviourUpdateSlot = 50,
    kDirectorAfterUpdateStageSlot = 51,
    kDelayedCallsAfterUpdateSlot = 52,
    kSpareAfterDelayedCallsAfterUpdateSlot = 53,
    kDirectorBeforeAnimationStageSlot = 54,
    // The legacy animations advanced once per frame.
    kAnimationUpdateSlot = 55,
    kDirectorAfterAnimationStageSlot = 56,
    kNetworkManagerUpdateSlot = 57,
    kMasterServerInterfaceUpdateSlot = 58,
    // The networking module's unregistration clears it; no registrar fills it.
    kNetworkingSpareSlot = 59,
    // Graphics device housekeeping; the device does not register it yet.
    kDeviceFrameMaintenanceSlot = 60,
    // The particle systems' update and end of update.
    kParticleSystemUpdateSlot = 61,
    kLateBehaviourUpdateSlot = 62,
    kLateUpdateHookSlot = 63,
    kCanvasLateUpdateSlot = 64,
    kCanvasUpdateHooksSlot = 65,
    kAudioUpdateSlot = 66,
    kDirectorAfterLateUpdateStageSlot = 67,
    kDelayedCallsAfterLateUpdateSlot = 68,
    kSpareAfterAudioUpdateSlot = 69,
    kSpareBeforeParticleSystemEndUpdateSlot = 70,
    kParticleSystemEndUpdateSlot = 71,
    kProceduralMaterialSlot = 72,
    kSceneBeforeRenderSlot = 73,
    // The realtime GI runtime manager's update.
    kRealtimeGIUpdateSlot = 74,
    kSkinningSlot = 75,
    kQueuedSendMessageSlot = 76,
    kAudioBeforeRenderSlot = 77,
    kDirectorBeforeRenderStageSlot = 78,
    kJobQueueFrameSlot = 79,
    kCanvasCameraHooksSlot = 80,
    kRenderFrameSlot = 81,
    kCamerasAfterRenderSlot = 82,
    kEndOfFrameSlot = 83,
    kScreenshotSlot = 84,
    kPresentSlot = 85,
    kCameraListEndFrameSlot = 86,
    kScreenUpdateSlot = 88,
    kInputEndFrameSlot = 89,
    kGUIEventQueueClearSlot = 90,
    kShaderPendingUpdateSlot = 91,
    kInputResetOnFocusSlot = 92,
    kSpareAfterInputResetOnFocusSlot = 93,
    kSpareBeforeAllocatorFrameSlot = 94,
    kAllocatorFrameSlot = 95,
    kGameCenterCallbackSlot = 96,
    kDeviceStatsResetSlot = 97,
    kFrameRenderedHookSlot = 98,
};

// Table entries the loop never calls itself: single steps and frame routines call them.
enum PlayerLoopHook : int
{
    // Called after the frame's end when it rendered; nothing fills it.
    kFrameRenderedHook = 87,
    // The canvas module's hooks: the pass of every canvas in render mode 1; the managed will-render-canvases
    // callback, then every canvas's update pass; canvases in render modes 1 and 2 prepared for the cameras
    // of the camera list's first list, and the same for its second list.
    kCanvasRenderModePassHook = 99,
    kCanvasWillRenderHook = 100,
    kCanvasFirstCameraListHook = 101,
    kCanvasSecondCameraListHook = 102,
    // Called after the late update; nothing fills it.
    kLateUpdateHook = 105,
    // Called after the end-of-frame delayed calls; nothing fills it.
    kEndOfFrameHook = 106,
    // The text rendering module's upkeep after the render texture pool's: it frees the text generators
    // that frames have stopped using.
    kFontTextureUpkeepHook = 107,
};

// A null entry is skipped. Written at start-up and by module unregistration only.
struct PlayerLoopStepTable
{
    PlayerLoopStep steps[kPlayerLoopStepCount] = {};
    // The per-display hooks get the display index: the canvas module's overlay canvases, then the
    // immediate-mode GUI's rendering.
    PlayerLoopDisplayHook perDisplayHook = nullptr;
    PlayerLoopDisplayHook overlayHook = nullptr;
};

PlayerLoopStepTable& GetPlayerLoopStepTable();
void SetPlayerLoopStep(PlayerLoopSlot slot, PlayerLoopStep step);

void PlayerLoop();
// Fills the slots the player owns.
void RegisterPlayerLoopSteps();

// The canvas render-mode pass, then the will-render callback.
void CallCanvasUpdateHooks();
// The second camera list's canvases, then the first's.
void CallCanvasCameraHooks();
void CallPlayerLoopHook(PlayerLoopHook hook);
void CallPerDisplayHook(int displayIndex);
void CallOverlayHook(int displayIndex);

// The player state record.
bool IsWorldPlaying();
void SetWorldPlaying(bool playing);
bool IsFrameRenderingEnabled();
void SetFrameRenderingEnabled(bool enabled);
bool IsScreenChanged();
void SetScreenChanged(bool changed);
bool IsFrameRenderedNotPresented();
void SetFrameRenderedNotPresented(bool value);
int GetTargetFrameRate();
void SetTargetFrameRateValue(int frameRate);
// The game code's pause state; setting it raises no callbacks.
PlayerPauseState GetPlayerPauseState();
void SetPlayerPauseState(PlayerPauseState state);
// Whether a PlayerLoop call is running.
bool IsInsidePlayerLoop();

// Renders every active display; the render step passes false, leaving the present to the frame's end.
void PlayerRenderFrame(bool presentNow);
// Presents at the frame's end, or for an early-presenting device only after a screen change; other
// values never present. Clears the screen change.
void PresentFrameForMode(GfxPresentMode presentMode);
void PresentFrame();
void EndFrameAndPresent();

// The scripts' target frame rate: stored, then handed to the shell's frame-rate callback.
using FramerateChangeCallback = void (*)(int framesPerSecond);
struct FramerateChangeCallbackSlot;
inline void SetFramerateChangeCallback(FramerateChangeCallback callback)
{
    ModuleServiceSlot<FramerateChangeCallbackSlot, FramerateChangeCallback>::Set(callback);
}
inline FramerateChangeCallback GetFramerateChangeCallback()
{
    return ModuleServiceSlot<FramerateChangeCallbackSlot, FramerateChangeCallback>::Get();
}
void SetTargetFrameRate(int framesPerSecond);
