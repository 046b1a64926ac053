#include "managed/engine/Screen.h"

#include "managed/engine/InternalCalls/CursorCalls.h"
#include "managed/engine/InternalCalls/ScreenCalls.h"

namespace TessalyEngine
{
Resolution Screen::GetCurrentResolution()
{
    Resolution resolution;
    InternalCalls::ScreenGetCurrentResolution(&resolution);
    return resolution;
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    InternalCalls::ScreenSetResolution(width, height, fullscreen, preferredRefreshRate);
}

int32_t Screen::GetWidth()
{
    return InternalCalls::ScreenGetWidth();
}

int32_t Screen::GetHeight()
{
    return InternalCalls::ScreenGetHeight();
}

float Screen::GetDpi()
{
    return InternalCalls::ScreenGetDPI();
}

bool Screen::GetFullScreen()
{
    return InternalCalls::ScreenGetFullScreen();
}

void Screen::SetLockCursor(bool lock)
{
    if (lock)
    {
        Cursor::SetVisible(false);
        Cursor::SetLockState(kCursorLockModeLocked);
    }
    else
    {
        Cursor::SetLockState(kCursorLockModeNone);
        Cursor::SetVisible(true);
    }
}

void Cursor::SetVisible(bool visible)
{
    InternalCalls::CursorSetVisible(visible);
}

CursorLockMode Cursor::GetLockState()
{
    return static_cast<CursorLockMode>(InternalCalls::CursorGetLockState());
}

void Cursor::SetLockState(CursorLockMode mode)
{
    InternalCalls::CursorSetLockState(mode);
}
} // namespace TessalyEngine
