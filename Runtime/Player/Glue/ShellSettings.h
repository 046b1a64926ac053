#pragma once
#include <cstdint>

// The player settings the shell needs, read where they are stored each time they are asked for.
// Without loaded player settings the defaults of a new project answer. Main thread only.

// Whether interface rotation is animated by the system.
bool EngineUseOSAutorotation();
// Accelerometer samples per second; 0 leaves the accelerometer off.
int32_t EngineAccelerometerFrequency();
// 0 suspend, 1 keep running, 2 exit when the application enters the background.
int32_t EngineAppInBackgroundBehavior();
// The scripts' target frame rate for the display link: 30 for 0 or less, at most 60.
int32_t EngineTargetFrameRate();
