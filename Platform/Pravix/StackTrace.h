#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
class MethodInfo;
struct ManagedFrame;

// The managed call stack of the calling thread, innermost frame first, one line per frame:
// "  at Type.Method () [0x00000] in file:line". The innermost frame reports the given file and line
// (where an exception was thrown) when a file is given. The innermost skipFrames frames are left out.
String* CaptureStackTrace(const char* file = nullptr, int line = 0, int skipFrames = 0);

// System.Diagnostics.StackFrame: one frame of a captured trace.
class StackFrame : public Object
{
public:
    explicit StackFrame(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    static StackFrame* From(const ManagedFrame& frame);

    // The registered method that runs in the frame; null for a frame that only names itself.
    MethodInfo* GetMethod() const;
    String* GetTypeName() const { return m_TypeName; }
    String* GetMethodName() const { return m_MethodName; }
    String* GetFileName() const { return m_FileName; }
    int32_t GetFileLineNumber() const { return m_Line; }

private:
    Ref<String> m_TypeName;
    Ref<String> m_MethodName;
    Ref<String> m_FileName;
    int32_t m_Line = 0;
    const void* m_Method = nullptr;
};

// System.Diagnostics.StackTrace: the calling thread's frames, innermost first, captured when made.
class StackTrace : public Object
{
public:
    explicit StackTrace(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    // Leaves out the innermost skipFrames frames; a negative count raises ArgumentOutOfRangeException.
    static StackTrace* Capture(int32_t skipFrames);

    int32_t GetFrameCount() const { return m_Frames->Length(); }
    // Null outside the frames, as the class library answers.
    StackFrame* GetFrame(int32_t index) const;
    String* ToString() override;

private:
    Ref<Array<Ref<StackFrame>>> m_Frames;
};
} // namespace pravix
