#pragma once
#include <cstdint>

#include "managed/engine/Resolution.h"

namespace TessalyEngine
{
// TessalyEngine.CursorLockMode.
enum CursorLockMode : int32_t
{
    kCursorLockModeNone = 0,
    kCursorLockModeLocked = 1,
};

// TessalyEngine.Screen: the size of the screen and resolution requests, answered by the screen manager.
class Screen
{
public:
    Screen() = delete;

    static Resolution GetCurrentResolution();
    // Stored for the platform, which applies it when it can; sizes are not checked.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen)
    {
        SetResolution(width, height, fullscreen, 0);
    }
    static int32_t GetWidth();
    static int32_t GetHeight();
    static float GetDpi();
    static bool GetFullScreen();
    // The old cursor-locking switch, in terms of the cursor's two properties.
    [[deprecated("Use Cursor.lockState and Cursor.visible instead.")]] static void SetLockCursor(bool lock);
};

// TessalyEngine.Cursor: the pointer's visibility and lock; a touch screen has neither, so nothing
// changes here.
class Cursor
{
public:
    Cursor() = delete;

    static void SetVisible(bool visible);
    static CursorLockMode GetLockState();
    static void SetLockState(CursorLockMode mode);
};
} // namespace TessalyEngine
