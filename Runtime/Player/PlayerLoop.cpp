#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace playerloopdetail
{
PlayerLoopStepTable s_StepTable;
PlayerLoopFixedTimeSource* s_FixedTimeSource = nullptr;
FramerateChangeCallback s_FramerateChangeCallback = nullptr;

bool s_PlayModeFlag = true;
bool s_WorldPlaying = false;
bool s_InsidePlayerLoop = false;
bool s_ScreenChanged = true;
bool s_FrameRenderedNotPresented = true;
bool s_RenderThisFrame = true;
int s_TargetFrameRate = -1;
int s_PauseState = 0;

constexpr int kRecursionErrorLine = 56;
const char* const kRecursionError =
    "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. Please contact "
    "Customer Support with a sample project so that we can reproduce the problem and troubleshoot it.";

void CallSlot(int slot)
{
    if (PlayerLoopStep step = s_StepTable.steps[slot])
        step();
}

void CallSlots(int first, int last)
{
    for (int slot = first; slot <= last; slot++)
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

void EmptyStep() {}

void ExtraHookStepA()
{
    CallSlot(105);
}

void ExtraHookStepB()
{
    CallSlot(99);
    CallSlot(100);
}

void ExtraHookStepC()
{
    CallSlot(102);
    CallSlot(101);
}

void ExtraHookStepD()
{
    if (s_RenderThisFrame)
        CallSlot(87);
}

void JobQueueFrameStep()
{
    ExecuteOneMainThreadJob();
}

void AllocatorFrameStep()
{
    AllocatorRegistryInstance().FrameMaintenance(false);
}
} // namespace playerloopdetail

PlayerLoopStepTable& GetPlayerLoopStepTable()
{
    return playerloopdetail::s_StepTable;
}

void SetPlayerLoopStep(int slot, PlayerLoopStep step)
{
    if (slot >= 0 && slot < kPlayerLoopStepCount)
        playerloopdetail::s_StepTable.steps[slot] = step;
}

void SetPlayerLoopFixedTimeSource(PlayerLoopFixedTimeSource* source)
{
    playerloopdetail::s_FixedTimeSource = source;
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
    playerloopdetail::s_WorldPlaying = playerloopdetail::s_PlayModeFlag;

    // Slots 2 and 3 run in swapped order.
    playerloopdetail::CallSlots(0, 1);
    playerloopdetail::CallSlot(3);
    playerloopdetail::CallSlot(2);
    playerloopdetail::CallSlots(4, 31);

    while (playerloopdetail::s_FixedTimeSource != nullptr && playerloopdetail::s_FixedTimeSource->StepFixedTime())
        playerloopdetail::CallSlots(kPlayerLoopFirstFixedSlot, kPlayerLoopLastFixedSlot);

    playerloopdetail::CallSlots(43, 63);
    playerloopdetail::CallSlot(67);
    playerloopdetail::CallSlot(68);
    playerloopdetail::CallSlots(64, 66);
    playerloopdetail::CallSlots(69, 86);
    playerloopdetail::CallSlot(98);
    playerloopdetail::CallSlots(88, 97);
}

void RegisterPlayerLoopSteps()
{
    PlayerLoopStep* steps = playerloopdetail::s_StepTable.steps;
    steps[7] = playerloopdetail::EmptyStep;  // EmptyStepA
    steps[14] = playerloopdetail::EmptyStep; // EmptyStepB
    steps[32] = playerloopdetail::EmptyStep; // EmptyFixedStep
    steps[63] = playerloopdetail::ExtraHookStepA;
    steps[65] = playerloopdetail::ExtraHookStepB;
    steps[79] = playerloopdetail::JobQueueFrameStep;
    steps[80] = playerloopdetail::ExtraHookStepC;
    steps[95] = playerloopdetail::AllocatorFrameStep;
    steps[98] = playerloopdetail::ExtraHookStepD;
}

void CallCanvasHooksA()
{
    playerloopdetail::ExtraHookStepB();
}

void CallCanvasHooksB()
{
    playerloopdetail::ExtraHookStepC();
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

int GetPlayerPauseState()
{
    return playerloopdetail::s_PauseState;
}

void SetPlayerPauseState(int state)
{
    playerloopdetail::s_PauseState = state;
}

bool IsInsidePlayerLoop()
{
    return playerloopdetail::s_InsidePlayerLoop;
}

void SetPlayModeFlag(bool playing)
{
    playerloopdetail::s_PlayModeFlag = playing;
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
