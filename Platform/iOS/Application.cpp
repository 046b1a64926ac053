#include "Platform/iOS/Application.h"

#include <map>
#include <mutex>

#include "Platform/iOS/Exception.h"
#include "Platform/iOS/SystemLog.h"

namespace ios
{
namespace
{
std::mutex s_DelegateClassMutex;

std::map<std::string, ApplicationDelegateFactory>& DelegateClasses()
{
    static auto* classes = new std::map<std::string, ApplicationDelegateFactory>();
    return *classes;
}
} // namespace

void RegisterApplicationDelegateClass(const char* name, ApplicationDelegateFactory factory)
{
    std::lock_guard<std::mutex> lock(s_DelegateClassMutex);
    DelegateClasses()[name] = factory;
}

Application& Application::Shared()
{
    static Application* application = new Application();
    return *application;
}

void Application::ResignActive()
{
    if (m_State != ApplicationState::kActive)
        return;
    m_State = ApplicationState::kInactive;
    m_Delegate->WillResignActive(*this);
}

void Application::EnterBackground()
{
    if (m_State != ApplicationState::kInactive)
        return;
    m_State = ApplicationState::kBackground;
    m_Delegate->DidEnterBackground(*this);
}

void Application::EnterForeground()
{
    if (m_State != ApplicationState::kBackground)
        return;
    m_State = ApplicationState::kInactive;
    m_Delegate->WillEnterForeground(*this);
}

void Application::BecomeActive()
{
    if (m_State != ApplicationState::kInactive)
        return;
    m_State = ApplicationState::kActive;
    m_Delegate->DidBecomeActive(*this);
}

void Application::Terminate()
{
    MainRunLoop().Stop();
}

void Application::OpenURL(const std::string& url)
{
    ios::Log("-> openURL(%s)", url.c_str());
    m_OpenedURLs.push_back(url);
}

int Application::Run(std::unique_ptr<ApplicationDelegate> delegate)
{
    m_Delegate = std::move(delegate);
    m_State = ApplicationState::kInactive;
    if (!m_Delegate->DidFinishLaunching(*this))
        return 1;
    BecomeActive();
    MainRunLoop().Run();
    m_Delegate->WillTerminate(*this);
    return 0;
}

int ApplicationMain(int /*argc*/, char** /*argv*/, const char* delegateClassName)
{
    ApplicationDelegateFactory factory = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_DelegateClassMutex);
        auto found = DelegateClasses().find(delegateClassName != nullptr ? delegateClassName : "");
        if (found != DelegateClasses().end())
            factory = found->second;
    }
    if (factory == nullptr)
    {
        RaiseUncaught({"NSInternalInconsistencyException",
                       std::string("Unable to instantiate the application delegate instance. No class named ") +
                           (delegateClassName != nullptr ? delegateClassName : "(null)") + " is loaded.",
                       {}});
    }
    try
    {
        return Application::Shared().Run(factory());
    }
    catch (const Exception& exception)
    {
        RaiseUncaught(exception);
    }
}
} // namespace ios
