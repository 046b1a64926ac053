#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Graphics/ScreenOrientation.h"

// A display resolution as scripts see it.
struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The engine's view of the screen: its size, resolution and orientation requests, the orientations
// automatic rotation may choose, and cursor state. Each platform derives its own; the player creates the
// one instance at start-up. Main thread only.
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

    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stores the request; a platform applies it when it can.
    virtual void RequestResolution(int width, int height, int fullscreen, int preferredRefreshRate);
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullscreen() const { return m_RequestedFullscreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

    virtual bool IsFullScreen() const { return m_RequestedFullscreen != 0; }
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
    virtual ScreenOrientation GetScreenOrientation() const { return m_RequestedOrientation; }
    virtual void SetScreenOrientation(ScreenOrientation orientation) { m_RequestedOrientation = orientation; }
    ScreenOrientation GetRequestedOrientationField() const { return m_RequestedOrientation; }

    uint32_t GetAutorotationMask() const { return m_AutorotationMask; }
    // Portrait to landscape right; anything else answers false.
    bool GetIsOrientationEnabled(ScreenOrientation orientation) const;
    // Each change of the mask lets the interface rotate to the device again (the registered hook).
    void SetIsOrientationEnabled(ScreenOrientation orientation, bool enabled);
    using OrientationMaskChangedHook = void (*)();
    static void SetOrientationMaskChangedHook(OrientationMaskChangedHook hook);

    // Once per frame: whether the size changed since the previous call.
    bool Update();

    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    void SetCursorInsideWindow(bool inside) { m_CursorInsideWindow = inside; }
    bool GetLockCursor() const { return m_LockCursor; }
    void SetLockCursor(bool lock) { m_LockCursor = lock; }
    // The scripts' cursor: no platform of this engine shows one, so nothing changes and the lock
    // state reads 0 (not locked).
    virtual void SetCursorVisible(bool) {}
    virtual int GetCursorLockState() const { return 0; }
    virtual void SetCursorLockState(int) {}

private:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    int m_RequestedFullscreen = 0;
    int m_RequestedRefreshRate = 0;
    ScreenOrientation m_RequestedOrientation = kScreenOrientationUnknown;
    int m_SleepTimeout = -1;
    uint32_t m_AutorotationMask = kAutorotateAll;
    int m_LastWidth = -1;
    int m_LastHeight = -1;
    bool m_CursorInsideWindow = false;
    bool m_LockCursor = false;
};

// The player's screen manager: installed once at start-up (ownership passes here), released at
// shutdown. Null before and after.
void InitScreenManager(ScreenManager* manager);
void ReleaseScreenManager();
ScreenManager* ScreenManagerInstancePtr();
// The installed manager; only valid between start-up and shutdown.
ScreenManager& GetScreenManager();
