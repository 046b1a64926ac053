#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Display/DisplayConnection.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace ios
{
class Screen;
struct Notification;
} // namespace ios

// The shell's registry of screens: one connection per screen, the main screen's made at creation.
// The connection list is changed on the main thread (connect, disconnect) while presents may run on
// the thread that executes graphics commands: every change and every walk holds the display lock,
// so a present never sees a connection half-removed.
class DisplayManager
{
public:
    // A second call reports and keeps the existing instance.
    static void Initialize();
    static DisplayManager& Instance();

    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    void registerScreen(const std::shared_ptr<ios::Screen>& screen);
    unsigned long long displayCount() const;
    bool displayAvailable(const ios::Screen* screen) const;
    DisplayConnection* display(const ios::Screen* screen) const;
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }

    // Visits the connections that have a surface, in registration order.
    void enumerateDisplaysWithBlock(const std::function<void(DisplayConnection&)>& block) const;
    void startFrameRendering();
    void endFrameRendering();
    void present();

    void screenDidConnect(const ios::Notification& notification);
    void screenDidDisconnect(const ios::Notification& notification);

    // The display lock: recursive, held by every connection-list change and walk and by surface rebuilds.
    static EngineMutex& Lock();

private:
    DisplayManager();

    std::vector<std::pair<const ios::Screen*, std::shared_ptr<DisplayConnection>>> m_DisplayConnection;
    DisplayConnection* m_MainDisplay = nullptr;
};

// Entry points for the engine.
int DisplayManagerDisplayCount();
bool DisplayManagerIsDisplayAvailable(const ios::Screen* screen);
void DisplayManagerGetSystemResolution(const ios::Screen* screen, int* width, int* height);
void DisplayManagerGetRenderingResolution(const ios::Screen* screen, int* width, int* height);
void DisplayManagerActivateDisplay(DisplayConnection* connection);
ios::EAGLContext* MainDisplayGLESContext();
void DisplayManagerStartFrameRendering();
void DisplayManagerReleaseEngineSurfaces();
