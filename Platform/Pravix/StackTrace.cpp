#include "Platform/Pravix/StackTrace.h"

#include <string>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/Thread.h"

PRAVIX_DEFINE_CLASS(pravix::StackFrame, pravix::Object, "mscorlib.dll", "System.Diagnostics", "StackFrame")
{
    c.Method("GetMethod", &pravix::StackFrame::GetMethod);
    c.Method("GetFileName", &pravix::StackFrame::GetFileName);
    c.Method("GetFileLineNumber", &pravix::StackFrame::GetFileLineNumber);
}

PRAVIX_DEFINE_CLASS(pravix::StackTrace, pravix::Object, "mscorlib.dll", "System.Diagnostics", "StackTrace")
{
    c.Method("get_FrameCount", &pravix::StackTrace::GetFrameCount);
    c.Method("GetFrame", &pravix::StackTrace::GetFrame);
    c.Method("ToString", &pravix::StackTrace::ToString, pravix::kMethodVirtual);
}

namespace pravix
{
namespace stacktracedetail
{
void AppendLine(std::string& text, const char* typeName, const char* methodName, const char* file, int line)
{
    text += "  at ";
    text += typeName;
    text += ".";
    text += methodName;
    text += " () [0x00000] in ";
    text += file;
    text += ":";
    text += std::to_string(line);
    text += " \n";
}

ManagedFrame* SkipFrames(int skipFrames)
{
    Thread* thread = CurrentThread();
    ManagedFrame* frame = thread == nullptr ? nullptr : thread->TopFrame();
    for (; frame != nullptr && skipFrames > 0; skipFrames--)
        frame = frame->previous;
    return frame;
}
} // namespace stacktracedetail

String* CaptureStackTrace(const char* file, int line, int skipFrames)
{
    std::string text;
    bool innermost = true;
    for (ManagedFrame* frame = stacktracedetail::SkipFrames(skipFrames); frame != nullptr; frame = frame->previous)
    {
        const bool throwSite = innermost && file != nullptr && file[0] != '\0';
        stacktracedetail::AppendLine(text, frame->typeName, frame->methodName, throwSite ? file : frame->file,
                                     throwSite ? line : frame->line);
        innermost = false;
    }
    return String::FromUTF8(text.c_str());
}

StackFrame* StackFrame::From(const ManagedFrame& frame)
{
    auto* result = NewObject<StackFrame>(kNoInit);
    result->m_TypeName = String::FromUTF8(frame.typeName);
    result->m_MethodName = String::FromUTF8(frame.methodName);
    result->m_FileName = String::FromUTF8(frame.file);
    result->m_Line = frame.line;
    result->m_Method = frame.method;
    return result;
}

MethodInfo* StackFrame::GetMethod() const
{
    return m_Method == nullptr ? nullptr : MethodInfo::For(static_cast<const Method*>(m_Method));
}

StackTrace* StackTrace::Capture(int32_t skipFrames)
{
    if (skipFrames < 0)
        Throw(NewObject<ArgumentOutOfRangeException>(Str("skipFrames")));
    // The frame records live on the stack of the calling thread, which is this one: they stay put
    // while they are counted and then copied.
    const ManagedFrame* innermost = stacktracedetail::SkipFrames(skipFrames);
    int64_t count = 0;
    for (const ManagedFrame* frame = innermost; frame != nullptr; frame = frame->previous)
        count++;
    auto* trace = NewObject<StackTrace>(kNoInit);
    trace->m_Frames = Array<Ref<StackFrame>>::New(count);
    int64_t i = 0;
    for (const ManagedFrame* frame = innermost; frame != nullptr; frame = frame->previous)
        trace->m_Frames->Data()[i++] = StackFrame::From(*frame);
    return trace;
}

StackFrame* StackTrace::GetFrame(int32_t index) const
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Frames->Length()))
        return nullptr;
    return m_Frames->Data()[index];
}

String* StackTrace::ToString()
{
    std::string text;
    for (int32_t i = 0; i < m_Frames->Length(); i++)
    {
        StackFrame* frame = m_Frames->Data()[i];
        stacktracedetail::AppendLine(text, frame->GetTypeName()->ToUTF8().c_str(),
                                     frame->GetMethodName()->ToUTF8().c_str(), frame->GetFileName()->ToUTF8().c_str(),
                                     frame->GetFileLineNumber());
    }
    return String::FromUTF8(text.c_str());
}
} // namespace pravix
