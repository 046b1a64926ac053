#include "Runtime/Bindings/ScreenBindings.h"

#include "Runtime/Graphics/ScreenManager.h"

void ScreenGetCurrentResolution(TessalyEngine::Resolution* resolution)
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    const Resolution current = screen != nullptr ? screen->GetCurrentResolution() : Resolution();
    resolution->m_Width = current.width;
    resolution->m_Height = current.height;
    resolution->m_RefreshRate = current.refreshRate;
}

void ScreenSetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    if (ScreenManager* screen = ScreenManagerInstancePtr())
        screen->RequestResolution(width, height, fullscreen ? 1 : 0, preferredRefreshRate);
}

int32_t ScreenGetWidth()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int32_t ScreenGetHeight()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float ScreenGetDPI()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

bool ScreenGetFullScreen()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr && screen->IsFullScreen();
}

void CursorSetVisible(bool visible)
{
    if (ScreenManager* screen = ScreenManagerInstancePtr())
        screen->SetShowCursor(visible);
}

int32_t CursorGetLockState()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr ? screen->GetCursorLockState() : 0;
}

void CursorSetLockState(int32_t mode)
{
    if (ScreenManager* screen = ScreenManagerInstancePtr())
        screen->SetCursorLockState(mode);
}
