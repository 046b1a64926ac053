#include "Runtime/Graphics/ScreenManager.h"

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"

namespace screenmanagerdetail
{
ScreenManager* s_ScreenManager = nullptr;
ScreenManager::OrientationMaskChangedHook s_MaskChangedHook = nullptr;

// Hidden, and kept out of saving and of unloading with scenes.
constexpr uint32_t kBlitTextureHideFlags = 61;

uint32_t OrientationBit(ScreenOrientation orientation)
{
    return 1u << (orientation - 1);
}
} // namespace screenmanagerdetail

// Quitting destroys every object before the manager goes: the texture is destroyed only while it lives.
ScreenManager::~ScreenManager()
{
    if (Object* texture = m_BlitTextureID != 0 ? InstanceIDToObjectThreadSafe(m_BlitTextureID, 0) : nullptr)
    {
        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
    }
}

void ScreenManager::RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen;
    m_RequestedRefreshRate = preferredRefreshRate;
}

bool ScreenManager::ApplyRequestedResolution()
{
    if (m_RequestedWidth == kNotRequested && m_RequestedHeight == kNotRequested &&
        m_RequestedFullscreen == kNotRequested && m_RequestedRefreshRate == kNotRequested)
        return false;
    const int width = m_RequestedWidth != kNotRequested ? m_RequestedWidth : GetWidth();
    const int height = m_RequestedHeight != kNotRequested ? m_RequestedHeight : GetHeight();
    const bool fullscreen = m_RequestedFullscreen != kNotRequested ? m_RequestedFullscreen == 1 : IsFullScreen();
    const int refreshRate =
        m_RequestedRefreshRate != kNotRequested ? m_RequestedRefreshRate : GetCurrentResolution().refreshRate;
    SetResolutionImmediate(width, height, fullscreen, refreshRate);
    m_RequestedWidth = m_RequestedHeight = m_RequestedFullscreen = m_RequestedRefreshRate = kNotRequested;
    return true;
}

void ScreenManager::RequestCurrentResolution()
{
    const int width = m_RequestedWidth != kNotRequested ? m_RequestedWidth : GetWidth();
    const int height = m_RequestedHeight != kNotRequested ? m_RequestedHeight : GetHeight();
    const int fullscreen = m_RequestedFullscreen != kNotRequested ? m_RequestedFullscreen : (IsFullScreen() ? 1 : 0);
    const int refreshRate =
        m_RequestedRefreshRate != kNotRequested ? m_RequestedRefreshRate : GetCurrentResolution().refreshRate;
    RequestResolution(width, height, fullscreen, refreshRate);
}

bool ScreenManager::SetResolutionImmediate(int /*width*/, int /*height*/, bool /*fullscreen*/, int /*refreshRate*/)
{
    return false;
}

bool ScreenManager::GetIsOrientationEnabled(ScreenOrientation orientation) const
{
    if (orientation < kPortrait || orientation > kLandscapeRight)
        return false;
    return (m_AutorotationMask & screenmanagerdetail::OrientationBit(orientation)) != 0;
}

void ScreenManager::SetIsOrientationEnabled(ScreenOrientation orientation, bool enabled)
{
    if (orientation < kPortrait || orientation > kLandscapeRight)
        return;
    SetAllowedOrientation(screenmanagerdetail::OrientationBit(orientation), enabled);
}

void ScreenManager::SetAllowedOrientation(uint32_t bits, bool allowed)
{
    m_AutorotationMask = allowed ? (m_AutorotationMask | bits) : (m_AutorotationMask & ~bits);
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

void ScreenManager::SetCursorLockAllowed(bool allowed)
{
    m_CursorLockAllowed = allowed;
    if (!allowed)
        SetCursorLockState(0);
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    SetShowCursor(CanControlCursor() && GetCursorLockState() != kCursorLocked);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    if (Object* existing = m_BlitTextureID != 0 ? InstanceIDToObjectThreadSafe(m_BlitTextureID, 0) : nullptr)
        return static_cast<LowerResBlitTexture*>(existing);
    LowerResBlitTexture* texture =
        LowerResBlitTexture::Create(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    texture->SetHideFlags(screenmanagerdetail::kBlitTextureHideFlags);
    m_BlitTextureID = texture->GetInstanceID();
    return texture;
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

void ApplyPlayerSettingsAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft)
{
    ScreenManager& screen = GetScreenManager();
    screen.SetAllowedOrientation(ScreenManager::kAutorotatePortrait, portrait);
    screen.SetAllowedOrientation(ScreenManager::kAutorotatePortraitUpsideDown, portraitUpsideDown);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateLandscapeRight, landscapeRight);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateLandscapeLeft, landscapeLeft);
}

void ApplyPlayerSettingsDefaultOrientation(int index)
{
    static constexpr ScreenOrientation kOrientations[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight,
                                                          kLandscapeLeft};
    if (index < 0 || index > 3)
        return;
    GetScreenManager().RequestOrientation(kOrientations[index]);
}
