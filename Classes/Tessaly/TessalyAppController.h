#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/Application.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace ios
{
struct LocalNotification;
class PropertyValue;
class View;
class ViewController;
class Window;
} // namespace ios
class TessalyView;
class DisplayConnection;
class RenderPluginDelegate;

// The application delegate: the road from launch to the first frame, the lifecycle turned into the
// engine's pause, focus and quit protocol, the display link that drives every frame, and the window's
// view hierarchy. Registered with the application as the delegate class "TessalyAppController".
// Subclasses override the creation methods and the hooks. Main thread only.
class TessalyAppController : public ios::ApplicationDelegate
{
public:
    TessalyAppController();
    ~TessalyAppController() override;
    TessalyAppController(const TessalyAppController&) = delete;
    TessalyAppController& operator=(const TessalyAppController&) = delete;

    // The delegate of the running application, null before launch.
    static TessalyAppController* Current();

    // Launch (TessalyAppController+Launch.cpp), lifecycle (TessalyAppController.cpp).
    bool DidFinishLaunching(ios::Application& application) override;
    void DidBecomeActive(ios::Application& application) override;
    void WillResignActive(ios::Application& application) override;
    void DidEnterBackground(ios::Application& application) override;
    void WillEnterForeground(ios::Application& application) override;
    void WillTerminate(ios::Application& application) override;
    void DidReceiveMemoryWarning(ios::Application& application);
    bool OpenURL(const std::string* url, const std::string* sourceApplication, const std::string* annotation);
    // Notifications are republished under their "kTessaly..." names, then handed to the engine.
    void DidReceiveLocalNotification(const ios::LocalNotification& notification);
    void DidReceiveRemoteNotification(const ios::PropertyValue& payload);
    // The completion hears the fetch result 1 (no new data).
    void DidReceiveRemoteNotification(const ios::PropertyValue& payload, const std::function<void(int)>& completion);
    void DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken);
    // Null when the error has no description.
    void DidFailToRegisterForRemoteNotificationsWithError(const char* localizedDescription);
    // The root view controller narrows it.
    unsigned SupportedInterfaceOrientationsForWindow() const
    {
        return ios::kInterfaceOrientationMaskPortrait | ios::kInterfaceOrientationMaskPortraitUpsideDown |
               ios::kInterfaceOrientationMaskLandscapeRight | ios::kInterfaceOrientationMaskLandscapeLeft;
    }

    virtual void startTessaly(ios::Application& application);
    // Hooks for subclasses, empty here.
    virtual void preStartTessaly() {}
    virtual void shouldAttachRenderDelegate() {}

    bool paused() const;
    void setPaused(bool paused);

    // Rendering (TessalyAppController+Rendering.cpp).
    void selectRenderingAPI();
    TessalyRenderingAPI renderingAPI() const;
    void createDisplayLink();
    void destroyDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackGfxInited();
    void callbackPresent(const void* frameStats);
    void callbackFramerateChange(int framesPerSecond);

    // Views and orientation (TessalyAppController+ViewHandling.cpp).
    virtual std::shared_ptr<TessalyView> createTessalyView();
    virtual std::shared_ptr<ios::ViewController> createAutorotatingTessalyViewController();
    virtual std::shared_ptr<ios::ViewController>
    createTessalyViewControllerForOrientation(ios::InterfaceOrientation orientation);
    std::shared_ptr<ios::ViewController> createRootViewControllerForOrientation(ios::InterfaceOrientation orientation);
    std::shared_ptr<ios::ViewController> createRootViewController();
    virtual void willStartWithViewController(const std::shared_ptr<ios::ViewController>& controller);
    virtual void willTransitionToViewController(const std::shared_ptr<ios::ViewController>& toController,
                                                const std::shared_ptr<ios::ViewController>& fromController);
    void transitionToViewController(const std::shared_ptr<ios::ViewController>& controller);
    virtual void interfaceWillChangeOrientationTo(ios::InterfaceOrientation orientation);
    virtual void interfaceDidChangeOrientationFrom(ios::InterfaceOrientation orientation);
    void updateAppOrientation(ios::InterfaceOrientation orientation);
    void orientInterface(ios::InterfaceOrientation orientation);
    void orientTessaly(ios::InterfaceOrientation orientation) { orientInterface(orientation); }
    void checkOrientationRequest();
    ios::ViewController* topMostController() const;
    std::shared_ptr<ios::View> createSnapshotView();
    void createUI();
    void showGameUI();
    void removeSnapshotView();

    const std::shared_ptr<ios::Window>& window() const { return m_Window; }
    const std::shared_ptr<TessalyView>& tessalyView() const { return m_TessalyView; }
    const std::shared_ptr<ios::View>& rootView() const { return m_RootView; }
    const std::shared_ptr<ios::ViewController>& rootViewController() const { return m_RootController; }
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    ios::InterfaceOrientation interfaceOrientation() const { return m_CurOrientation; }
    const std::shared_ptr<RenderPluginDelegate>& renderDelegate() const { return m_RenderDelegate; }
    void setRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate) { m_RenderDelegate = std::move(delegate); }
    const std::function<void()>& quitHandler() const { return m_QuitHandler; }
    void setQuitHandler(std::function<void()> handler) { m_QuitHandler = std::move(handler); }

private:
    void PostDelegateNotification(const char* name);

    std::shared_ptr<TessalyView> m_TessalyView;
    std::unique_ptr<ios::DisplayLink> m_DisplayLink;
    std::shared_ptr<ios::Window> m_Window;
    std::shared_ptr<ios::View> m_RootView;
    std::shared_ptr<ios::ViewController> m_RootController;
    std::shared_ptr<ios::View> m_SnapshotView;
    DisplayConnection* m_MainDisplay = nullptr;
    // By orientation; the unknown orientation's place holds the autorotating controller.
    std::shared_ptr<ios::ViewController> m_ViewControllerForOrientation[5];
    ios::InterfaceOrientation m_CurOrientation = ios::kInterfaceOrientationUnknown;
    std::shared_ptr<RenderPluginDelegate> m_RenderDelegate;
    std::function<void()> m_QuitHandler;
};

// Makes the delegate class known to the application by its name.
void RegisterTessalyAppControllerClass();

// One engine frame with the main display's context current: input devices, then the player loop.
// Shared with the views, which run a frame when they rotate or rebuild their surface.
void RunOneFrame();

// The main display's window; null before launch.
std::shared_ptr<ios::Window> MainDisplayWindow();

// The shell's side of the quit and unload requests, after the engine has been torn down
// (TessalyAppController+Quit.cpp).
void QuitApplication();
void UnloadApplication();
void DestroyDisplayLinkOnce();
