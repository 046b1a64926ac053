#pragma once

// One engine frame: the step functions that the modules plug into a table of 108 slots at start-up,
// called in a fixed order, with the fixed-time-step steps (slots 32 to 42) repeated while the time
// manager says another fixed step is due (none without a loaded time manager). Main thread only.

using PlayerLoopStep = void (*)();
// Hooks 103 and 104 are called once per display with its index.
using PlayerLoopDisplayHook = void (*)(int displayIndex);

constexpr int kPlayerLoopStepCount = 108;
constexpr int kPlayerLoopFirstFixedSlot = 32;
constexpr int kPlayerLoopLastFixedSlot = 42;

// The slots: a null slot is skipped. Written at start-up and by module unregistration only.
struct PlayerLoopStepTable
{
    PlayerLoopStep steps[kPlayerLoopStepCount] = {};
    PlayerLoopDisplayHook perDisplayHook = nullptr; // slot 103
    PlayerLoopDisplayHook overlayHook = nullptr;    // slot 104
};

PlayerLoopStepTable& GetPlayerLoopStepTable();
void SetPlayerLoopStep(int slot, PlayerLoopStep step);

void PlayerLoop();
// Fills the slots the player owns.
void RegisterPlayerLoopSteps();

void CallCanvasHooksA();
void CallCanvasHooksB();
// Calls one hook slot (87, 99-107) when filled.
void CallPlayerLoopHook(int slot);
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
// The game code's pause state (0 running, 1 pausing, 2 paused); setting it raises no callbacks.
int GetPlayerPauseState();
void SetPlayerPauseState(int state);
// Whether a PlayerLoop call is running.
bool IsInsidePlayerLoop();

// Renders every active display; the render step passes false, leaving the present to the frame's end.
void PlayerRenderFrame(bool presentNow);
// Mode 1 presents, mode 0 only after a screen change, other modes never; clears the screen change.
void PresentFrameForMode(int presentMode);
void PresentFrame();
void EndFrameAndPresent();

// The scripts' target frame rate: stored, then handed to the shell's frame-rate callback.
using FramerateChangeCallback = void (*)(int framesPerSecond);
void SetFramerateChangeCallback(FramerateChangeCallback callback);
void SetTargetFrameRate(int framesPerSecond);
