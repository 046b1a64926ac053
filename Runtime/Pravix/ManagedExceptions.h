#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Pravix/PlayableHandle.h"
#include "Runtime/Pravix/ScriptingTypes.h"

struct LogEntry;

// Raising, for native code that serves managed code. Each call raises a managed exception into the
// managed caller and does not return. Messages are printf-formatted into 5120 bytes (longer ones are cut).
[[noreturn]] void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseManagedNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseManagedArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseManagedInvalidOperationException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseManagedInvalidCastException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// TessalyEngine.TessalyException from the engine assembly (the first image of the image list).
[[noreturn]] void RaiseTessalyException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseManagedArgumentNullException(const char* parameterText);
[[noreturn]] void RaiseManagedNullReferenceNoMessage();

template <class T> T* ManagedCheckNotNull(T* value)
{
    if (value == nullptr)
        RaiseManagedNullReferenceException("(null)");
    return value;
}

bool CheckPlayableHandle(const PlayableHandle& handle);
bool CheckPlayableArgument(const PlayableHandle& handle, bool nullAllowed);

// What a logged managed exception carries.
struct ManagedExceptionText
{
    EngineString message;
    EngineString stackTrace;
    EngineString rawStackTrace;
    int32_t errorNumber = 0;
    EngineString file = "currently not available on pravix";
    int32_t line = -1;
};

// One exception entry (mode 0x20104) about the context object, message and traces from the engine's
// StackTraceUtility.
void LogManagedException(ManagedObjectPtr exception, int32_t contextInstanceID, const char* prefix);
void ExtractManagedExceptionText(ManagedObjectPtr exception, ManagedExceptionText& text);
void PostprocessManagedStackTrace(const char* text, EngineString& output);

// The log pipeline's stack-trace provider while managed code runs.
void ExtractManagedStackTrace(const char* message, std::string& stackTrace, std::string& rawStackTrace, int errorNum,
                              std::string& file, int& line, uint32_t mode, int instanceID);

// Where exception entries go: the log pipeline unless a test takes them.
using ManagedExceptionEntrySink = void (*)(const LogEntry& entry);
void SetManagedExceptionEntrySink(ManagedExceptionEntrySink sink);
