#include "Platform/Pravix/StackTrace.h"

#include <string>

#include "Platform/Pravix/Thread.h"

namespace pravix
{
String* CaptureStackTrace(const char* file, int line, int skipFrames)
{
    Thread* thread = CurrentThread();
    std::string text;
    bool innermost = true;
    ManagedFrame* frame = thread == nullptr ? nullptr : thread->TopFrame();
    for (; frame != nullptr && skipFrames > 0; skipFrames--)
        frame = frame->previous;
    for (; frame != nullptr; frame = frame->previous)
    {
        const bool throwSite = innermost && file != nullptr && file[0] != '\0';
        text += "  at ";
        text += frame->typeName;
        text += ".";
        text += frame->methodName;
        text += " () [0x00000] in ";
        text += throwSite ? file : frame->file;
        text += ":";
        text += std::to_string(throwSite ? line : frame->line);
        text += " \n";
        innermost = false;
    }
    return String::FromUTF8(text.c_str());
}
}
