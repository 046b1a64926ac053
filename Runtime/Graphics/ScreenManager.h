#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Graphics/ScreenOrientation.h"

class LowerResBlitTexture;

// A display resolution as scripts see it.
struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The engine's view of the screen: its size, the resolution and orientation scripts and settings ask
// for until the player applies them, the orientations automatic rotation may choose, and cursor state.
// Each platform derives its own; the player creates the one instance at start-up. Main thread only.
class ScreenManager
{
public:
    // Bits of the auto-rotation mask: orientation o (portrait to landscape right) is bit o - 1.
    enum AutorotationMask : uint32_t
    {
        kAutorotatePortrait = 1,
        kAutorotatePortraitUpsideDown = 2,
        kAutorotateLandscapeLeft = 4,
        kAutorotateLandscapeRight = 8,
        kAutorotateAll = 15,
    };
    // A requested value of -1 asks for nothing.
    static constexpr int kNotRequested = -1;
    static constexpr int kCursorLocked = 1;

    ScreenManager() = default;
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stores the request (full screen 1, windowed any other value but -1); the next frame applies it.
    virtual void RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate);
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullscreen() const { return m_RequestedFullscreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }
    // Once per frame: false without a request; otherwise completes it from the current state, hands
    // it to SetResolutionImmediate, clears it and answers true (the rendering surface is rebuilt).
    bool ApplyRequestedResolution();
    // Requests the current resolution again, so that the next frame rebuilds the rendering surface.
    void RequestCurrentResolution();
    // The platform's change of resolution; this base changes nothing.
    virtual bool SetResolutionImmediate(int width, int height, bool fullscreen, int refreshRate);

    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual Resolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    // Seconds before the screen dims; -1 never.
    virtual int GetSleepTimeout() const { return m_SleepTimeout; }
    virtual void SetSleepTimeout(int seconds) { m_SleepTimeout = seconds; }
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual float GetDPI() const { return 0.0f; }
    // The whole screen in pixels.
    virtual Rectf GetDisplayRect() const { return Rectf(0.0f, 0.0f, float(GetWidth()), float(GetHeight())); }
    virtual bool IsStereoscopic() const { return false; }

    virtual void RequestOrientation(ScreenOrientation orientation) { m_RequestedOrientation = orientation; }
    virtual ScreenOrientation GetScreenOrientation() const { return m_CurrentOrientation; }
    virtual void SetScreenOrientation(ScreenOrientation orientation) { m_CurrentOrientation = orientation; }
    ScreenOrientation GetRequestedOrientationField() const { return m_RequestedOrientation; }

    uint32_t GetAutorotationMask() const { return m_AutorotationMask; }
    // Portrait to landscape right; anything else answers false.
    bool GetIsOrientationEnabled(ScreenOrientation orientation) const;
    void SetIsOrientationEnabled(ScreenOrientation orientation, bool enabled);
    // Sets or clears the bits of the mask; each change lets the interface rotate to the device again
    // (the registered hook).
    void SetAllowedOrientation(uint32_t bits, bool allowed);
    using OrientationMaskChangedHook = void (*)();
    static void SetOrientationMaskChangedHook(OrientationMaskChangedHook hook);

    // Once per frame: whether the size changed since the previous call.
    bool Update();

    // The cursor. No platform of this engine shows one: the base operations change nothing and the
    // lock state reads 0 (not locked).
    virtual bool CanControlCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual int GetCursorLockState() const { return 0; }
    virtual void SetCursorLockState(int) {}
    bool GetCursorLockAllowed() const { return m_CursorLockAllowed; }
    // Disallowing the lock also unlocks.
    void SetCursorLockAllowed(bool allowed);
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Stores whether the pointer is inside, then shows the cursor unless it is locked.
    void SetCursorInsideWindow(bool inside);

    // The texture that lends the engine's rendered surface to the blit onto the system's surface;
    // created on first use, kept until the manager goes.
    LowerResBlitTexture* GetLowerResBlitTexture();

private:
    int m_RequestedWidth = kNotRequested;
    int m_RequestedHeight = kNotRequested;
    int m_RequestedFullscreen = kNotRequested;
    int m_RequestedRefreshRate = kNotRequested;
    bool m_CursorLockAllowed = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    ScreenOrientation m_CurrentOrientation = kPortrait;
    ScreenOrientation m_RequestedOrientation = kScreenOrientationUnknown;
    int m_SleepTimeout = -1;
    // Every orientation until the player settings narrow it at launch.
    uint32_t m_AutorotationMask = kAutorotateAll;
    int m_LastWidth = -1;
    int m_LastHeight = -1;
    int32_t m_BlitTextureID = 0;
};

// The player's screen manager: installed once at start-up (ownership passes here), released at
// shutdown. Null before and after.
void InitScreenManager(ScreenManager* manager);
void ReleaseScreenManager();
ScreenManager* ScreenManagerInstancePtr();
// The installed manager; only valid between start-up and shutdown.
ScreenManager& GetScreenManager();

// Launch: the player settings' four auto-rotation permissions (portrait, portrait upside down,
// landscape right, landscape left) become the allowed orientations.
void ApplyPlayerSettingsAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft);
// Launch: default-orientation index 0-3 requests portrait, portrait upside down, landscape right and
// landscape left; any other index requests nothing.
void ApplyPlayerSettingsDefaultOrientation(int index);
