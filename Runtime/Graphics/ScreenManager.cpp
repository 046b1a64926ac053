#include "Runtime/Graphics/ScreenManager.h"

namespace screenmanagerdetail
{
ScreenManager* s_ScreenManager = nullptr;
ScreenManager::OrientationMaskChangedHook s_MaskChangedHook = nullptr;
} // namespace screenmanagerdetail

void ScreenManager::RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen;
    m_RequestedRefreshRate = preferredRefreshRate;
}

bool ScreenManager::GetIsOrientationEnabled(ScreenOrientation orientation) const
{
    if (orientation < kPortrait || orientation > kLandscapeRight)
        return false;
    return (m_AutorotationMask & (1u << (orientation - 1))) != 0;
}

void ScreenManager::SetIsOrientationEnabled(ScreenOrientation orientation, bool enabled)
{
    if (orientation < kPortrait || orientation > kLandscapeRight)
        return;
    const uint32_t bit = 1u << (orientation - 1);
    m_AutorotationMask = enabled ? (m_AutorotationMask | bit) : (m_AutorotationMask & ~bit);
    if (screenmanagerdetail::s_MaskChangedHook)
        screenmanagerdetail::s_MaskChangedHook();
}

void ScreenManager::SetOrientationMaskChangedHook(OrientationMaskChangedHook hook)
{
    screenmanagerdetail::s_MaskChangedHook = hook;
}

bool ScreenManager::Update()
{
    const int width = GetWidth();
    const int height = GetHeight();
    const bool changed = width != m_LastWidth || height != m_LastHeight;
    m_LastWidth = width;
    m_LastHeight = height;
    return changed;
}

void InitScreenManager(ScreenManager* manager)
{
    delete screenmanagerdetail::s_ScreenManager;
    screenmanagerdetail::s_ScreenManager = manager;
}

void ReleaseScreenManager()
{
    delete screenmanagerdetail::s_ScreenManager;
    screenmanagerdetail::s_ScreenManager = nullptr;
}

ScreenManager* ScreenManagerInstancePtr()
{
    return screenmanagerdetail::s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    return *screenmanagerdetail::s_ScreenManager;
}
