#pragma once
#include <cstdint>

#include "managed/engine/Resolution.h"

// TessalyEngine.Screen and TessalyEngine.Cursor over the player's screen manager; before it exists the
// screen reads as zero sized and requests are dropped.
void ScreenGetCurrentResolution(TessalyEngine::Resolution* resolution);
// Passed on unchecked.
void ScreenSetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
int32_t ScreenGetWidth();
int32_t ScreenGetHeight();
float ScreenGetDPI();
bool ScreenGetFullScreen();

void CursorSetVisible(bool visible);
int32_t CursorGetLockState();
void CursorSetLockState(int32_t mode);
