#include "Runtime/Pravix/ManagedExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogEntry.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

namespace managedexceptiondetail
{
constexpr size_t kMessageBufferSize = 5120;
constexpr uint32_t kExceptionEntryMode = 0x20104;

ManagedExceptionEntrySink g_Sink = nullptr;
bool g_ProjectFolderSet = false;

[[noreturn]] void RaiseFromClass(ManagedClassHandle klass, const char* message)
{
    pravix::Exception* exception = pravix::CreateException(klass, message);
    // A missing class must not swallow the message.
    if (exception == nullptr)
        exception = pravix::NewObject<pravix::Exception>(pravix::String::FromUTF8(message));
    pravix::ThrowDynamic(exception);
}

[[noreturn]] void RaiseCorlib(const char* nameSpace, const char* className, const char* message)
{
    RaiseFromClass(ManagedClassFromName(ManagedCorlibImage(), nameSpace, className), message);
}

const char* ClassNameOf(ManagedObjectPtr object)
{
    return object == nullptr ? "" : ManagedClassGetName(ManagedObjectGetClass(object));
}
} // namespace managedexceptiondetail

void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
{
    char buffer[managedexceptiondetail::kMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    managedexceptiondetail::RaiseCorlib(nameSpace, className, buffer);
}

#define TESSALY_DEFINE_SYSTEM_RAISE(Function, ClassName)                                                               \
    void Function(const char* format, ...)                                                                             \
    {                                                                                                                  \
        char buffer[managedexceptiondetail::kMessageBufferSize];                                                       \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        std::vsnprintf(buffer, sizeof(buffer), format, args);                                                          \
        va_end(args);                                                                                                  \
        managedexceptiondetail::RaiseCorlib("System", ClassName, buffer);                                              \
    }

TESSALY_DEFINE_SYSTEM_RAISE(RaiseManagedNullReferenceException, "NullReferenceException")
TESSALY_DEFINE_SYSTEM_RAISE(RaiseManagedArgumentException, "ArgumentException")
TESSALY_DEFINE_SYSTEM_RAISE(RaiseManagedInvalidOperationException, "InvalidOperationException")
TESSALY_DEFINE_SYSTEM_RAISE(RaiseManagedInvalidCastException, "InvalidCastException")
#undef TESSALY_DEFINE_SYSTEM_RAISE

void RaiseTessalyException(const char* format, ...)
{
    char buffer[managedexceptiondetail::kMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    ManagedClassHandle klass = nullptr;
    const ManagedImageListService* images = GetManagedImageListService();
    if (images != nullptr && images->GetImageCount() > 0 && images->GetImage(0) != nullptr)
        klass = ManagedClassFromName(images->GetImage(0), "TessalyEngine", "TessalyException");
    managedexceptiondetail::RaiseFromClass(klass, buffer);
}

void RaiseManagedArgumentNullException(const char* parameterText)
{
    pravix::ThrowDynamic(pravix::NewObject<pravix::ArgumentNullException>(pravix::String::FromUTF8(parameterText)));
}

void RaiseManagedNullReferenceNoMessage()
{
    managedexceptiondetail::RaiseFromClass(
        ManagedClassFromName(ManagedCorlibImage(), "System", "NullReferenceException"), "");
}

bool CheckPlayableHandle(const PlayableHandle& handle)
{
    if (handle.version == 0)
        RaiseManagedInvalidOperationException("This playable is invalid. To create a valid playable, please use the "
                                              "Create method for your playable type");
    if (handle.record == nullptr)
        RaiseManagedNullReferenceException("This playable is null. Call IsValid() on playables to verify that they are "
                                           "valid before calling methods on them.");
    if (handle.record->version != handle.version)
        RaiseManagedInvalidOperationException("This playable is invalid. It may have been deleted.");
    return true;
}

bool CheckPlayableArgument(const PlayableHandle& handle, bool nullAllowed)
{
    if (handle.version == 0)
        RaiseManagedArgumentException("The playable passed as an argument is invalid. To create a valid playable, "
                                      "please use the appropriate Create method");
    if (handle.record == nullptr)
    {
        if (nullAllowed)
            return true;
        RaiseManagedArgumentNullException("The playable passed as an argument is null. Call IsValid() on playables to "
                                          "verify that they are valid before you use them.");
    }
    if (handle.record->version != handle.version)
        RaiseManagedInvalidOperationException(
            "The playable passed as an argument is invalid. It may have been deleted.");
    return true;
}

void SetManagedExceptionEntrySink(ManagedExceptionEntrySink sink)
{
    managedexceptiondetail::g_Sink = sink;
}

void ExtractManagedExceptionText(ManagedObjectPtr exception, ManagedExceptionText& text)
{
    text = ManagedExceptionText();
    const ManagedMethodHandle extract = GetEngineManagedTypeTable().extractStringFromExceptionInternal;
    if (!extract)
        return;
    ManagedObjectPtr message = nullptr;
    ManagedObjectPtr stackTrace = nullptr;
    ManagedInvocation invocation(extract);
    invocation.logExceptions = 0;
    invocation.AddObject(exception);
    invocation.AddOutReference(&message);
    invocation.AddOutReference(&stackTrace);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
    if (raised != nullptr)
    {
        const std::string error =
            std::string("Couldn't extract exception string from exception (another exception of class '") +
            managedexceptiondetail::ClassNameOf(raised) + "' was thrown while processing the stack trace)";
        ReportMessage(error.c_str(), 0, "", 0, kLogError, 0);
        return;
    }
    text.message = ManagedStringToUTF8(message);
    text.rawStackTrace = ManagedStringToUTF8(stackTrace);
    PostprocessManagedStackTrace(text.rawStackTrace.c_str(), text.stackTrace);
}

namespace managedexceptiondetail
{
// The trace goes over as the managed string it already is when there is one, else made from the text.
// The post-processed trace, null when there is none.
ManagedObjectPtr PostprocessTrace(ManagedObjectPtr managedText, const char* text)
{
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    if (!g_ProjectFolderSet)
    {
        g_ProjectFolderSet = true;
        if (table.setProjectFolder)
        {
            ManagedInvocation setFolder(table.setProjectFolder);
            setFolder.logExceptions = 0;
            setFolder.AddString("PRAVIXTOBEIMPLEMENTED");
            ManagedObjectPtr ignored = nullptr;
            setFolder.Invoke(&ignored);
        }
    }
    if (!table.postprocessStacktrace)
        return nullptr;
    ManagedInvocation postprocess(table.postprocessStacktrace);
    postprocess.logExceptions = 0;
    if (managedText != nullptr)
        postprocess.AddManagedString(managedText);
    else
        postprocess.AddString(text);
    postprocess.AddBoolean(true);
    ManagedObjectPtr raised = nullptr;
    ManagedObjectPtr result = postprocess.Invoke(&raised);
    if (raised != nullptr)
    {
        PrintToConsole("Failed to postprocess stacktrace\n");
        return nullptr;
    }
    return result;
}
} // namespace managedexceptiondetail

void PostprocessManagedStackTrace(const char* text, EngineString& output)
{
    if (ManagedObjectPtr processed = managedexceptiondetail::PostprocessTrace(nullptr, text))
        output = ManagedStringToUTF8(processed);
}

void LogManagedException(ManagedObjectPtr exception, int32_t contextInstanceID, const char* prefix)
{
    ManagedExceptionText text;
    ExtractManagedExceptionText(exception, text);
    if (prefix != nullptr)
        text.message = EngineString(prefix) + text.message;
    const LogEntry entry{text.message.c_str(),
                         text.stackTrace.c_str(),
                         text.rawStackTrace.c_str(),
                         text.errorNumber,
                         text.file.c_str(),
                         text.line,
                         managedexceptiondetail::kExceptionEntryMode,
                         contextInstanceID,
                         0,
                         0};
    if (managedexceptiondetail::g_Sink != nullptr)
        managedexceptiondetail::g_Sink(entry);
    else
        FormatLogMessage(entry);
}

void ExtractManagedStackTrace(const char*, std::string& stackTrace, std::string& rawStackTrace, int, std::string& file,
                              int& line, uint32_t mode, int)
{
    if ((mode & kLogDontExtractStacktrace) != 0 || ManagedCurrentThread() == nullptr)
        return;
    ManagedClassHandle utility = FindManagedClassInImage("TessalyEngine.dll", "TessalyEngine", "StackTraceUtility");
    if (utility == nullptr)
        return;
    const ManagedMethodHandle extract = FindManagedMethod(utility, "ExtractStackTrace", 0);
    if (!extract)
        return;
    ManagedInvocation invocation(extract);
    invocation.logExceptions = 0;
    ManagedObjectPtr raised = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&raised);
    if (raised != nullptr)
    {
        PrintToConsole("Failed to extract pravix stacktrace from Log message\n");
        return;
    }
    if (result == nullptr || ManagedStringLength(result) == 0)
        return;
    // Written straight into the caller's texts, which the log keeps from line to line.
    rawStackTrace.clear();
    AppendManagedStringUTF8(result, rawStackTrace);
    if (rawStackTrace.empty())
        return;
    // Without the native location the managed trace is the text to post-process as it stands.
    ManagedObjectPtr unchanged = result;
    if ((mode & kLogMayIgnoreLineNumber) == 0)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof(suffix), " line %d]", line);
        rawStackTrace.append("\n[").append(file).append(suffix);
        unchanged = nullptr;
    }
    stackTrace.clear();
    if (ManagedObjectPtr processed = managedexceptiondetail::PostprocessTrace(unchanged, rawStackTrace.c_str()))
        AppendManagedStringUTF8(processed, stackTrace);
}
