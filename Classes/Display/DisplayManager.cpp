#include "Classes/Display/DisplayManager.h"

#include <algorithm>

#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"

namespace
{
// Lives for the process: it is never destroyed, so nothing it holds outlives the services it uses.
DisplayManager* s_Instance = nullptr;

std::shared_ptr<ios::Screen> FindScreen(const void* object)
{
    for (const std::shared_ptr<ios::Screen>& screen : ios::Screen::Screens())
    {
        if (screen.get() == object)
            return screen;
    }
    return nullptr;
}
} // namespace

EngineMutex& DisplayManager::Lock()
{
    // Never destroyed: the manager's own destruction at exit still takes it.
    static EngineMutex& s_Lock = *new EngineMutex;
    return s_Lock;
}

void DisplayManager::Initialize()
{
    if (s_Instance)
    {
        ErrorString("[DisplayManager Initialize] called after creating handler");
        return;
    }
    s_Instance = new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    if (!s_Instance)
        s_Instance = new DisplayManager();
    return *s_Instance;
}

DisplayManager::DisplayManager()
{
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    center.AddObserver(ios::Screen::kDidConnectNotification,
                       [this](const ios::Notification& n) { screenDidConnect(n); });
    center.AddObserver(ios::Screen::kDidDisconnectNotification,
                       [this](const ios::Notification& n) { screenDidDisconnect(n); });
    for (const std::shared_ptr<ios::Screen>& screen : ios::Screen::Screens())
        registerScreen(screen);
    m_MainDisplay = display(ios::Screen::Main().get());
}

void DisplayManager::registerScreen(const std::shared_ptr<ios::Screen>& screen)
{
    if (!screen)
        return;
    auto connection = std::make_shared<DisplayConnection>(screen);
    ScopedMutexLock lock(Lock());
    for (auto& entry : m_DisplayConnection)
    {
        if (entry.first == screen.get())
        {
            if (m_MainDisplay == entry.second.get())
                m_MainDisplay = connection.get();
            entry.second = std::move(connection);
            return;
        }
    }
    m_DisplayConnection.emplace_back(screen.get(), std::move(connection));
}

unsigned long long DisplayManager::displayCount() const
{
    ScopedMutexLock lock(Lock());
    return m_DisplayConnection.size();
}

bool DisplayManager::displayAvailable(const ios::Screen* screen) const
{
    return display(screen) != nullptr;
}

DisplayConnection* DisplayManager::display(const ios::Screen* screen) const
{
    ScopedMutexLock lock(Lock());
    for (const auto& entry : m_DisplayConnection)
    {
        if (entry.first == screen)
            return entry.second.get();
    }
    return nullptr;
}

void DisplayManager::enumerateDisplaysWithBlock(const std::function<void(DisplayConnection&)>& block) const
{
    ScopedMutexLock lock(Lock());
    for (const auto& entry : m_DisplayConnection)
    {
        if (entry.second->surface())
            block(*entry.second);
    }
}

void DisplayManager::startFrameRendering()
{
    enumerateDisplaysWithBlock(
        [](DisplayConnection& connection)
        {
            TessalyDisplaySurfaceBase* surface = connection.surface();
            DisplaySurfaceBackendFor(surface->api)->beginFrame(surface);
        });
}

void DisplayManager::endFrameRendering()
{
    enumerateDisplaysWithBlock(
        [](DisplayConnection& connection)
        {
            TessalyDisplaySurfaceBase* surface = connection.surface();
            DisplaySurfaceBackendFor(surface->api)->endFrame(surface);
        });
}

void DisplayManager::present()
{
    enumerateDisplaysWithBlock([](DisplayConnection& connection) { connection.present(); });
}

void DisplayManager::screenDidConnect(const ios::Notification& notification)
{
    registerScreen(FindScreen(notification.object));
}

void DisplayManager::screenDidDisconnect(const ios::Notification& notification)
{
    ScopedMutexLock lock(Lock());
    auto it = std::find_if(m_DisplayConnection.begin(), m_DisplayConnection.end(),
                           [&](const auto& entry) { return entry.first == notification.object; });
    if (it == m_DisplayConnection.end() || it->second.get() == m_MainDisplay)
        return;
    // Freed with the list still locked: a present on another thread cannot be inside the connection.
    m_DisplayConnection.erase(it);
}

int DisplayManagerDisplayCount()
{
    return static_cast<int>(DisplayManager::Instance().displayCount());
}

bool DisplayManagerIsDisplayAvailable(const ios::Screen* screen)
{
    return DisplayManager::Instance().displayAvailable(screen);
}

void DisplayManagerActivateDisplay(DisplayConnection* connection)
{
    if (!connection)
        return;
    ScopedMutexLock lock(DisplayManager::Lock());
    if (!connection->view())
        connection->createView(true);
    TessalyDisplaySurfaceBase* surface = connection->surface();
    const DisplaySurfaceBackend* backend = surface ? DisplaySurfaceBackendFor(surface->api) : nullptr;
    if (surface && backend && backend->isSetUp(surface))
        return;
    connection->recreateSurface(
        {0, -1, -1, EngineUsesLinearColorSpace() ? 1 : 0, EngineDisableDepthAndStencilBuffers() ? 1 : 0, 0});
    if (SelectedRenderingAPI() != kRenderingAPIMetal)
    {
        if (ios::EAGLContext* mainContext = MainDisplayGLESContext())
            ios::EAGLContext::SetCurrentContext(mainContext->shared_from_this());
    }
    DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay();
    if (mainDisplay && mainDisplay->surface())
        DisplaySurfaceBackendFor(mainDisplay->surface()->api)->beginFrame(mainDisplay->surface());
}

void DisplayManagerGetSystemResolution(const ios::Screen* screen, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance().display(screen);
    DisplayManagerActivateDisplay(connection);
    const TessalyDisplaySurfaceBase* surface = connection ? connection->surface() : nullptr;
    *width = surface ? static_cast<int>(surface->systemWidth) : 0;
    *height = surface ? static_cast<int>(surface->systemHeight) : 0;
}

void DisplayManagerGetRenderingResolution(const ios::Screen* screen, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance().display(screen);
    DisplayManagerActivateDisplay(connection);
    const TessalyDisplaySurfaceBase* surface = connection ? connection->surface() : nullptr;
    *width = surface ? static_cast<int>(surface->targetWidth) : 0;
    *height = surface ? static_cast<int>(surface->targetHeight) : 0;
}

ios::EAGLContext* MainDisplayGLESContext()
{
    DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay();
    TessalyDisplaySurfaceGLES* surface = mainDisplay ? mainDisplay->surfaceGLES() : nullptr;
    return surface ? surface->context : nullptr;
}

void DisplayManagerStartFrameRendering()
{
    DisplayManager::Instance().startFrameRendering();
}

void DisplayManagerReleaseEngineSurfaces()
{
    DisplayManager::Instance().enumerateDisplaysWithBlock(
        [](DisplayConnection& connection)
        {
            TessalyDisplaySurfaceBase* surface = connection.surface();
            DisplaySurfaceBackendFor(surface->api)->releaseEngineSurfaces(surface);
        });
}
