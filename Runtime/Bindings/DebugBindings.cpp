#include "Runtime/Bindings/DebugBindings.h"

#include <string>

#include "Platform/Pravix/String.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

namespace
{
// Script messages name the generated debug-bindings file as their source.
constexpr const char* kScriptLogFile = "artifacts/generated/common/runtime/DebugBindings.gen";
constexpr int kScriptLogLine = 51;

uint32_t ScriptLogMode(int32_t logType)
{
    constexpr uint32_t kModeOfType[] = {kLogScriptingError, kLogScriptingAssertion, kLogScriptingWarning,
                                        kLogScriptingLog, kLogScriptingException};
    const uint32_t type = static_cast<uint32_t>(logType);
    const uint32_t mode = type < 5 ? kModeOfType[type] : kLogScriptingAssertion;
    return mode | kLogMayIgnoreLineNumber;
}

int32_t ContextInstanceID(pravix::Object* context)
{
    if (context == nullptr || !CurrentThreadIsMainThread())
        return 0;
    Object* native = ManagedObjectGetNative(context);
    return native != nullptr ? native->GetInstanceID() : 0;
}
} // namespace

void DebugLogHandlerInternalLog(int32_t logType, pravix::String* message, pravix::Object* context)
{
    // Kept by the thread: scripts may log every frame.
    ThreadScratchLease<std::string> text;
    text->clear();
    AppendManagedStringUTF8(message, *text);
    ReportMessage(text->c_str(), 0, kScriptLogFile, kScriptLogLine, ScriptLogMode(logType), ContextInstanceID(context),
                  0, 0);
}

void DebugLogHandlerInternalLogException(pravix::Object* exception, pravix::Object* context)
{
    LogManagedException(exception, ContextInstanceID(context), nullptr);
}

void DebugDrawLine(TessalyEngine::Vector3*, TessalyEngine::Vector3*, TessalyEngine::Color*, float, bool) {}

void DebugBreak() {}
