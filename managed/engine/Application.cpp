#include "managed/engine/Application.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/InternalCalls/ApplicationCalls.h"
#include "managed/engine/SceneManagement/SceneManager.h"

ENGINE_CLASS(Application, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
// Events are changed without a lock: combine or remove against what was read, and try again when
// another thread changed the field meanwhile.
template <class Change> void UpdateHandlers(pravix::Ref<LogCallback>& field, Change change)
{
    for (;;)
    {
        LogCallback* seen = field.Get();
        LogCallback* updated = change(seen);
        if (pravix::CompareExchange(field, updated, seen) == seen)
            return;
    }
}

void AddTo(pravix::Ref<LogCallback>& field, LogCallback* handler)
{
    UpdateHandlers(field, [handler](LogCallback* seen) { return LogCallback::Combine(seen, handler); });
}

void RemoveFrom(pravix::Ref<LogCallback>& field, LogCallback* handler)
{
    UpdateHandlers(field, [handler](LogCallback* seen) { return LogCallback::Remove(seen, handler); });
}

bool IsPlatformIn(int32_t platform, std::initializer_list<int32_t> platforms)
{
    for (int32_t candidate : platforms)
        if (candidate == platform)
            return true;
    return false;
}
} // namespace

void Application::Quit()
{
    InternalCalls::ApplicationQuit();
}

bool Application::GetIsPlaying()
{
    return InternalCalls::ApplicationGetIsPlaying();
}

bool Application::GetIsEditor()
{
    return InternalCalls::ApplicationGetIsEditor();
}

bool Application::GetIsWebPlayer()
{
    return InternalCalls::ApplicationGetIsWebPlayer();
}

int32_t Application::GetPlatform()
{
    return InternalCalls::ApplicationGetPlatform();
}

bool Application::GetIsMobilePlatform()
{
    return IsPlatformIn(GetPlatform(), {8, 11, 18, 19, 20, 23});
}

bool Application::GetIsConsolePlatform()
{
    return IsPlatformIn(GetPlatform(), {25, 27});
}

pravix::String* Application::GetDataPath()
{
    return InternalCalls::ApplicationGetDataPath();
}

pravix::String* Application::GetPersistentDataPath()
{
    return InternalCalls::ApplicationGetPersistentDataPath();
}

pravix::String* Application::GetTessalyVersion()
{
    return InternalCalls::ApplicationGetTessalyVersion();
}

AsyncOperation* Application::LoadSceneAdditiveAsync(pravix::String* sceneName)
{
    return SceneManagement::SceneManager::LoadSceneAsync(sceneName, SceneManagement::kLoadSceneModeAdditive);
}

void Application::OpenURL(pravix::String* url)
{
    InternalCalls::ApplicationOpenURL(url);
}

void Application::SetTargetFrameRate(int32_t framesPerSecond)
{
    InternalCalls::ApplicationSetTargetFrameRate(framesPerSecond);
}

int32_t Application::GetSystemLanguage()
{
    return InternalCalls::ApplicationGetSystemLanguage();
}

void Application::SetLogCallbackDefined(bool defined)
{
    InternalCalls::ApplicationSetLogCallbackDefined(defined);
}

void Application::AddLogMessageReceived(LogCallback* handler)
{
    AddTo(s_LogCallbackHandler, handler);
    SetLogCallbackDefined(true);
}

// The engine's forwarder stays registered: it finds no handlers once all are gone.
void Application::RemoveLogMessageReceived(LogCallback* handler)
{
    RemoveFrom(s_LogCallbackHandler, handler);
}

void Application::AddLogMessageReceivedThreaded(LogCallback* handler)
{
    AddTo(s_LogCallbackHandlerThreaded, handler);
    SetLogCallbackDefined(true);
}

void Application::RemoveLogMessageReceivedThreaded(LogCallback* handler)
{
    RemoveFrom(s_LogCallbackHandlerThreaded, handler);
}

void Application::RegisterLogCallback(LogCallback* handler)
{
    RegisterLogCallback(handler, false);
}

void Application::RegisterLogCallback(LogCallback* handler, bool threaded)
{
    if (LogCallback* previous = s_RegisterLogCallbackDeprecated.Get())
    {
        RemoveLogMessageReceived(previous);
        RemoveLogMessageReceivedThreaded(previous);
    }
    s_RegisterLogCallbackDeprecated = handler;
    if (handler == nullptr)
        return;
    if (threaded)
        AddLogMessageReceivedThreaded(handler);
    else
        AddLogMessageReceived(handler);
}

void Application::CallLogCallback(pravix::String* message, pravix::String* stackTrace, int32_t type,
                                  bool invokedOnMainThread)
{
    const LogType logType = static_cast<LogType>(type);
    if (invokedOnMainThread)
        if (LogCallback* handler = s_LogCallbackHandler.Get())
            handler->Invoke(message, stackTrace, logType);
    if (LogCallback* handler = s_LogCallbackHandlerThreaded.Get())
        handler->Invoke(message, stackTrace, logType);
}
} // namespace TessalyEngine
