#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/StackTrace.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.StackTraceUtility: the managed stack traces of log entries and exception reports, one
// frame per line as "Namespace.Type:Method(ParameterTypes) (at file:line)". The engine calls it by name.
class StackTraceUtility : public pravix::Object
{
    PRAVIX_OBJECT(StackTraceUtility, pravix::Object)
public:
    // Cut from the front of file names; set once by the engine.
    PRAVIX_STATIC_MESSAGE(void, SetProjectFolder, pravix::String* folder);
    // The caller's stack.
    PRAVIX_STATIC_MESSAGE(pravix::String*, ExtractStackTrace);
    static pravix::String* FormatStackTrace(pravix::StackTrace* trace);
    // ArgumentException unless the object is an exception. The message is the innermost exception's
    // description; the trace lists the innermost stack first, each outer level introduced by its own.
    PRAVIX_STATIC_MESSAGE(void, ExtractStringFromExceptionInternal, pravix::Object* exception,
                          pravix::Ref<pravix::String>& message, pravix::Ref<pravix::String>& stackTrace);
    // Cleans a raw trace for the log: one frame a line, addresses and frame prefixes gone, locations in
    // the form FormatStackTrace writes; stripping also drops engine-internal lines.
    PRAVIX_STATIC_MESSAGE(pravix::String*, PostprocessStacktrace, pravix::String* text,
                          bool stripEngineInternalInformation);
    // Whether a frame line names a class of the class library or of the engine; the argument must be a
    // string.
    static bool IsSystemFrameType(pravix::Object* name);

private:
    static inline pravix::Ref<pravix::String> s_ProjectFolder;
};
} // namespace TessalyEngine
