#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/RunLoop.h"

namespace ios
{
class Application;

// Receives the application's lifecycle, in the order the device sends it.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool DidFinishLaunching(Application& /*application*/) { return true; }
    virtual void DidBecomeActive(Application& /*application*/) {}
    virtual void WillResignActive(Application& /*application*/) {}
    virtual void DidEnterBackground(Application& /*application*/) {}
    virtual void WillEnterForeground(Application& /*application*/) {}
    virtual void WillTerminate(Application& /*application*/) {}
};

using ApplicationDelegateFactory = std::unique_ptr<ApplicationDelegate> (*)();

// Makes a delegate class known by name, as the class table of the device's runtime does.
void RegisterApplicationDelegateClass(const char* name, ApplicationDelegateFactory factory);

enum class ApplicationState
{
    kActive,
    kInactive,
    kBackground,
};

// The process's application object: its state, its delegate and the main run loop. Main thread only.
class Application
{
public:
    static Application& Shared();

    ApplicationState State() const { return m_State; }
    ApplicationDelegate* Delegate() const { return m_Delegate.get(); }
    RunLoop& MainRunLoop() const { return RunLoop::Main(); }

    bool IsIgnoringInteractionEvents() const { return m_IgnoringInteractionEvents; }
    void SetIgnoringInteractionEvents(bool ignoring) { m_IgnoringInteractionEvents = ignoring; }

    // Lifecycle events as the system delivers them; each reaches the delegate only from the state it
    // applies to (an active application resigns, an inactive one enters the background, ...).
    void ResignActive();
    void EnterBackground();
    void EnterForeground();
    void BecomeActive();
    // Ends the run loop; the delegate hears WillTerminate before ApplicationMain returns.
    void Terminate();

    // Asks the system to open the address. The headless device has no application to hand it to: it
    // notes the request in the system log and keeps every address it was asked to open, in order.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return m_OpenedURLs; }
    // Empty before the first request.
    std::string LastOpenedURL() const { return m_OpenedURLs.empty() ? std::string() : m_OpenedURLs.back(); }

private:
    friend int ApplicationMain(int argc, char** argv, const char* delegateClassName);
    int Run(std::unique_ptr<ApplicationDelegate> delegate);

    std::unique_ptr<ApplicationDelegate> m_Delegate;
    ApplicationState m_State = ApplicationState::kInactive;
    bool m_IgnoringInteractionEvents = false;
    std::vector<std::string> m_OpenedURLs;
};

// Creates the named delegate, launches, activates and runs the main run loop until the application
// terminates. An unknown delegate class is an uncaught exception, as on the device.
int ApplicationMain(int argc, char** argv, const char* delegateClassName);
} // namespace ios
