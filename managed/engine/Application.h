#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/LogType.h"

namespace TessalyEngine
{
class AsyncOperation;

// TessalyEngine.Application: the running application's facts and controls, and the log-message events.
// The engine calls CallLogCallback for every message it logs once a handler was first subscribed.
class Application : public pravix::Object
{
    PRAVIX_OBJECT(Application, pravix::Object)
public:
    // The player quits after the current frame; a script may still cancel it through the input manager.
    static void Quit();
    static bool GetIsPlaying();
    static bool GetIsEditor();
    static bool GetIsWebPlayer();
    // The run-time platform's number; this player is 8.
    static int32_t GetPlatform();
    static bool GetIsMobilePlatform();
    static bool GetIsConsolePlatform();
    static pravix::String* GetDataPath();
    static pravix::String* GetPersistentDataPath();
    static pravix::String* GetTessalyVersion();
    // Only http, https and mailto addresses are handed to the system; anything else is refused with an
    // error.
    static void OpenURL(pravix::String* url);
    // The scene manager's additive load by name, in the background.
    static AsyncOperation* LoadSceneAdditiveAsync(pravix::String* sceneName);
    static void SetTargetFrameRate(int32_t framesPerSecond);
    static int32_t GetSystemLanguage();

    // The logMessageReceived event: main-thread messages only.
    static void AddLogMessageReceived(LogCallback* handler);
    static void RemoveLogMessageReceived(LogCallback* handler);
    // The logMessageReceivedThreaded event: messages of every thread, on the thread that logged.
    static void AddLogMessageReceivedThreaded(LogCallback* handler);
    static void RemoveLogMessageReceivedThreaded(LogCallback* handler);
    // One handler at a time; a new one (or null) replaces the last.
    [[deprecated("Application.RegisterLogCallback is deprecated. Use Application.logMessageReceived "
                 "instead.")]] static void
    RegisterLogCallback(LogCallback* handler);
    static void RegisterLogCallback(LogCallback* handler, bool threaded);

    // Called by the engine, on the thread that logged.
    PRAVIX_STATIC_MESSAGE(void, CallLogCallback, pravix::String* message, pravix::String* stackTrace, int32_t type,
                          bool invokedOnMainThread);

private:
    static void SetLogCallbackDefined(bool defined);

    static inline pravix::Ref<LogCallback> s_LogCallbackHandler;
    static inline pravix::Ref<LogCallback> s_LogCallbackHandlerThreaded;
    static inline pravix::Ref<LogCallback> s_RegisterLogCallbackDeprecated;
};
} // namespace TessalyEngine
