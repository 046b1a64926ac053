#include "Runtime/Bindings/ApplicationBindings.h"

#include <atomic>
#include <cstring>
#include <string>
#include <string_view>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ApplicationQueries.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
std::atomic<bool> g_ForwarderRegistered{false};

// Runs on the thread that logged, inside the log pipeline: a handler's exception is reported by the
// invocation, and the pipeline drops that report since this thread is already inside it.
void ForwardLogMessage(const std::string& message, const std::string& stackTrace, int logType, bool mainThread)
{
    // A thread the managed runtime does not know cannot run managed code.
    if (ScriptingManagerInstance() == nullptr || ManagedCurrentDomain() == nullptr || ManagedCurrentThread() == nullptr)
        return;
    const ManagedMethodHandle callLogCallback = GetEngineManagedTypeTable().applicationCallLogCallback;
    if (!callLogCallback)
        return;
    ManagedInvocation invocation(callLogCallback);
    invocation.AddString(message.c_str());
    invocation.AddString(stackTrace.c_str());
    invocation.AddInt(logType);
    invocation.AddBoolean(mainThread);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}

bool SchemeIs(std::string_view scheme, std::string_view expected)
{
    if (scheme.size() != expected.size())
        return false;
    for (size_t i = 0; i < scheme.size(); i++)
    {
        const char c = scheme[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != expected[i])
            return false;
    }
    return true;
}

// The schemes OpenURL hands on, in any letter case.
bool IsOpenableURL(const char* url)
{
    const char* colon = std::strchr(url, ':');
    if (colon == nullptr)
        return false;
    const std::string_view scheme(url, static_cast<size_t>(colon - url));
    return SchemeIs(scheme, "http") || SchemeIs(scheme, "https") || SchemeIs(scheme, "mailto");
}

pravix::String* NewString(const EngineString& text)
{
    return pravix::String::FromUTF8(text.c_str(), text.size());
}
} // namespace

void ApplicationQuit()
{
    if (InputManager* input = GetInputManager())
        input->QuitApplication();
}

bool ApplicationGetIsPlaying()
{
    return GetPlayModeFlag();
}

bool ApplicationGetIsEditor()
{
    return false;
}

bool ApplicationGetIsWebPlayer()
{
    return IsWebPlayerPlatform(RuntimePlatformCode());
}

int32_t ApplicationGetPlatform()
{
    return RuntimePlatformCode();
}

pravix::String* ApplicationGetDataPath()
{
    return NewString(GetDataFolderPath());
}

pravix::String* ApplicationGetPersistentDataPath()
{
    return NewString(GetPersistentDataPath());
}

pravix::String* ApplicationGetTessalyVersion()
{
    return NewManagedString(GetBuildVersionText());
}

void ApplicationOpenURL(pravix::String* url)
{
    const EngineString address = StringArgumentToUTF8(url);
    if (!IsOpenableURL(address.c_str()))
    {
        const std::string error = "Application.OpenURL opens only http, https and mailto addresses; \"" +
                                  std::string(address.c_str()) + "\" was not opened.";
        ErrorString(error.c_str());
        return;
    }
    GetBindingPlatform().OpenURL(address.c_str());
}

void ApplicationSetTargetFrameRate(int32_t framesPerSecond)
{
    GetBindingPlatform().SetTargetFrameRate(framesPerSecond);
}

int32_t ApplicationGetSystemLanguage()
{
    return GetBindingPlatform().GetSystemLanguage();
}

void ApplicationSetLogCallbackDefined(bool defined)
{
    auto& listeners = EngineCallbacks::Get().logMessage;
    if (defined && !g_ForwarderRegistered.exchange(true))
        listeners.Register(&ForwardLogMessage);
    else if (!defined && g_ForwarderRegistered.exchange(false))
        listeners.Unregister(&ForwardLogMessage);
}
