#include "managed/engine/StackTraceUtility.h"
#include "managed/engine/EngineClass.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/SystemType.h"

ENGINE_CLASS(StackTraceUtility, pravix::Object)
{
    c.Method("IsSystemFrameType", &TessalyEngine::StackTraceUtility::IsSystemFrameType);
}

namespace TessalyEngine
{
namespace
{
using Text = std::u16string;
using TextView = std::u16string_view;

constexpr TextView kNamespaceSeparator = u".";
constexpr TextView kTypeMethodSeparator = u":";
constexpr TextView kParametersOpen = u"(";
constexpr TextView kParametersClose = u")";
constexpr TextView kParameterSeparator = u", ";
constexpr TextView kLocationOpen = u" (at ";
constexpr TextView kLineTerminator = u"\n";
// File names are written with forward slashes whatever the system wrote.
constexpr TextView kPathFrom = u"\\";
constexpr TextView kPathTo = u"/";

// Frames of the logging calls themselves: their location says nothing about the script that logged.
constexpr TextView kEngineNamespace = u"TessalyEngine";
constexpr TextView kExcludedEngineTypes[] = {u"Debug", u"Logger", u"DebugLogHandler"};
constexpr TextView kAssertionsNamespace = u"TessalyEngine.Assertions";
constexpr TextView kAssertionsType = u"Assert";
constexpr TextView kExcludedMethod = u"print";
constexpr TextView kExcludedMethodType = u"PravixBehaviour";

constexpr TextView kSystemFramePrefixes[] = {u"System.", u"TessalyEngine.", u"Tessaly.",
                                             u"Pravix.", u"pravix.",        u"mscorlib."};

// Lines the postprocessing drops or cuts.
constexpr TextView kSkipPrefix = u"TessalyEngine.StackTraceUtility:";
constexpr TextView kStopPrefix = u"TessalyEngine.SetupCoroutine:InvokeMoveNext";
constexpr TextView kCutMarker = u" (at ";
constexpr TextView kSkipMarkers[] = {u"TessalyEngine.DebugLogHandler:", u"TessalyEngine.Logger:",
                                     u"TessalyEngine.Debug:Write"};
constexpr TextView kBracketOpen = u"[";
constexpr TextView kBracketClose = u"]";
constexpr TextView kFramePrefix = u"at ";
constexpr TextView kAddressMarker = u"[0x";
constexpr TextView kUnknownFileSuffix = u"<filename unknown>:0";
constexpr TextView kFileMarker = u"  in ";

constexpr TextView kRethrowPrefix = u"Rethrow as ";
constexpr TextView kDescriptionSeparator = u": ";

static_assert(kFramePrefix.size() == 3 && kFileMarker.size() == 5);

bool IsSystemFrameText(TextView text)
{
    for (TextView prefix : kSystemFramePrefixes)
        if (text.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

TextView ViewOf(pravix::String* text)
{
    return text != nullptr ? text->View() : TextView();
}

Text TextOf(const char* utf8)
{
    return Text(pravix::String::FromUTF8(utf8)->View());
}

bool StartsWith(TextView text, TextView prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(TextView text, TextView suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(TextView text, TextView part)
{
    return text.find(part) != TextView::npos;
}

// Replacing an empty text leaves the text unchanged. In place: a line without `from`, as most are, costs no copy.
void ReplaceAll(Text& text, TextView from, TextView to)
{
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Names of classes and line numbers are ASCII; anything else goes through the managed conversion.
void AppendUTF8(Text& out, const char* utf8)
{
    for (const char* at = utf8; *at != '\0'; ++at)
        if (static_cast<unsigned char>(*at) >= 0x80)
        {
            out.append(pravix::String::FromUTF8(utf8)->View());
            return;
        }
    for (const char* at = utf8; *at != '\0'; ++at)
        out.push_back(static_cast<char16_t>(*at));
}

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f';
}

TextView Trim(TextView text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

pravix::String* ToManaged(TextView text)
{
    return pravix::String::FromUTF16(text);
}

bool IsExcludedFrame(TextView method, TextView type, TextView nameSpace)
{
    for (TextView excluded : kExcludedEngineTypes)
        if (type == excluded && nameSpace == kEngineNamespace)
            return true;
    if (type == kAssertionsType && nameSpace == kAssertionsNamespace)
        return true;
    return method == kExcludedMethod && type == kExcludedMethodType && nameSpace == kEngineNamespace;
}

// The texts a trace is formatted and post-processed in, kept by each thread: every log line of a script
// does both, and neither calls back into scripts, so one set a thread serves without allocating again.
thread_local Text t_TraceText;
thread_local Text t_FileText;
thread_local std::vector<TextView> t_TraceParts;
thread_local Text t_ProcessedText;
thread_local Text t_LineText;

void AppendFrame(Text& out, pravix::StackFrame* frame, TextView projectFolder)
{
    pravix::MethodInfo* methodInfo = frame->GetMethod();
    if (methodInfo == nullptr || methodInfo->GetDeclaringType() == nullptr)
        return;
    pravix::RuntimeType* type = methodInfo->GetDeclaringType();
    const TextView nameSpace = ViewOf(type->GetNamespace());
    const TextView typeName = ViewOf(type->GetName());
    const TextView methodName = ViewOf(methodInfo->GetName());
    if (!nameSpace.empty())
        out.append(nameSpace).append(kNamespaceSeparator);
    out.append(typeName).append(kTypeMethodSeparator).append(methodName).append(kParametersOpen);
    const pravix::Method* method = methodInfo->GetMethod();
    for (size_t i = 0; i < method->parameters.size(); i++)
    {
        if (i > 0)
            out.append(kParameterSeparator);
        const pravix::Class* parameterClass = method->parameters[i]->klass;
        AppendUTF8(out, parameterClass != nullptr ? parameterClass->name : "?");
    }
    out.append(kParametersClose);

    pravix::String* fileName = frame->GetFileName();
    if (fileName == nullptr)
    {
        out.append(kLineTerminator);
        return;
    }
    if (IsExcludedFrame(methodName, typeName, nameSpace))
    {
        out.append(kLineTerminator);
        return;
    }
    Text& file = t_FileText;
    file.assign(fileName->View());
    ReplaceAll(file, kPathFrom, kPathTo);
    if (StartsWith(file, projectFolder))
        file.erase(0, projectFolder.size());
    out.append(kLocationOpen).append(file).append(kTypeMethodSeparator);
    char number[16];
    std::snprintf(number, sizeof(number), "%d", int(frame->GetFileLineNumber()));
    AppendUTF8(out, number);
    out.append(kParametersClose);
    out.append(kLineTerminator);
}
} // namespace

void StackTraceUtility::SetProjectFolder(pravix::String* folder)
{
    Text text(ViewOf(folder));
    ReplaceAll(text, kPathFrom, kPathTo);
    s_ProjectFolder = ToManaged(text);
}

pravix::String* StackTraceUtility::ExtractStackTrace()
{
    return FormatStackTrace(pravix::StackTrace::Capture(1));
}

pravix::String* StackTraceUtility::FormatStackTrace(pravix::StackTrace* trace)
{
    Text& out = t_TraceText;
    out.clear();
    out.reserve(255);
    pravix::Ref<pravix::StackTrace> frames(trace);
    for (int32_t i = 0; i < frames->GetFrameCount(); i++)
        if (pravix::StackFrame* frame = frames->GetFrame(i))
            AppendFrame(out, frame, ViewOf(s_ProjectFolder.Get()));
    return ToManaged(out);
}

void StackTraceUtility::ExtractStringFromExceptionInternal(pravix::Object* exceptionObject,
                                                           pravix::Ref<pravix::String>& message,
                                                           pravix::Ref<pravix::String>& stackTrace)
{
    if (exceptionObject == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("ExtractStringFromExceptionInternal called with a null exception")));
    auto* exception = dynamic_cast<pravix::Exception*>(exceptionObject);
    if (exception == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("ExtractStringFromExceptionInternal called with an object that is not an exception")));

    const TextView ownTrace = ViewOf(exception->GetStackTrace());
    Text out;
    out.reserve(exception->GetStackTrace() != nullptr ? ownTrace.size() * 2 : 512);
    Text description;
    Text trace;
    for (pravix::Exception* current = exception; current != nullptr; current = current->GetInnerException())
    {
        const TextView currentTrace = ViewOf(current->GetStackTrace());
        trace = trace.empty() ? Text(currentTrace) : Text(currentTrace).append(kLineTerminator).append(trace);
        description = TextOf(current->GetClass()->name);
        pravix::String* currentMessage = current->GetMessage();
        if (!Trim(ViewOf(currentMessage)).empty())
            description.append(kDescriptionSeparator).append(currentMessage->View());
        if (current->GetInnerException() != nullptr)
            trace = Text(kRethrowPrefix).append(description).append(kLineTerminator).append(trace);
    }
    message = ToManaged(description);
    out.append(trace).append(kLineTerminator);
    out.append(ViewOf(FormatStackTrace(pravix::StackTrace::Capture(1))));
    stackTrace = ToManaged(out);
}

bool StackTraceUtility::IsSystemFrameType(pravix::Object* name)
{
    if (name == nullptr)
        pravix::ThrowNullReference();
    auto* text = dynamic_cast<pravix::String*>(name);
    if (text == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    return IsSystemFrameText(text->View());
}

pravix::String* StackTraceUtility::PostprocessStacktrace(pravix::String* text, bool strip)
{
    if (text == nullptr)
        return pravix::String::Empty();
    const TextView whole = text->View();
    std::vector<TextView>& parts = t_TraceParts;
    parts.clear();
    parts.reserve(size_t(std::count(whole.begin(), whole.end(), u'\n')) + 1);
    for (size_t start = 0;;)
    {
        const size_t end = whole.find(u'\n', start);
        parts.push_back(Trim(whole.substr(start, end == TextView::npos ? TextView::npos : end - start)));
        if (end == TextView::npos)
            break;
        start = end + 1;
    }
    const auto isSystemFrame = [](TextView part) { return IsSystemFrameText(part); };
    const TextView projectFolder = ViewOf(s_ProjectFolder.Get());

    Text& out = t_ProcessedText;
    out.clear();
    out.reserve(whole.size());
    // One line's buffer for all: assigning keeps its room.
    Text& line = t_LineText;
    for (size_t j = 0; j < parts.size(); j++)
    {
        TextView part = parts[j];
        if (part.empty() || part.front() == u'\n' || StartsWith(part, kSkipPrefix))
            continue;
        if (strip && StartsWith(part, kStopPrefix))
            break;
        if (strip && j + 1 < parts.size() && isSystemFrame(part))
        {
            if (isSystemFrame(parts[j + 1]))
                continue;
            part = part.substr(0, part.find(kCutMarker));
        }
        bool skipped = false;
        for (TextView marker : kSkipMarkers)
            skipped = skipped || Contains(part, marker);
        if (skipped || (strip && StartsWith(part, kBracketOpen) && EndsWith(part, kBracketClose)))
            continue;
        if (StartsWith(part, kFramePrefix))
            part.remove_prefix(kFramePrefix.size());

        line.assign(part);
        const size_t address = line.find(kAddressMarker);
        if (address != Text::npos)
        {
            const size_t close = line.find(kBracketClose, address);
            if (close != Text::npos && close > address)
                line.erase(address, close - address + 1);
        }
        ReplaceAll(line, kUnknownFileSuffix, u"");
        // The path replacement is the one that turns backslashes into slashes.
        ReplaceAll(line, kPathFrom, kPathTo);
        ReplaceAll(line, projectFolder, u"");
        const size_t file = line.rfind(kFileMarker);
        if (file != Text::npos)
        {
            line.replace(file, kFileMarker.size(), kLocationOpen);
            line.append(kParametersClose);
        }
        out.append(line).append(kLineTerminator);
    }
    return ToManaged(out);
}
} // namespace TessalyEngine
