#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "managed/engine/StackTraceUtility.h"

// A class without a namespace whose method formats the stack it runs on.
class TracedProbe : public pravix::Object
{
    PRAVIX_OBJECT(TracedProbe, pravix::Object)
public:
    TracedProbe() = default;
    static pravix::String* Trace(int32_t, pravix::String*)
    {
        return TessalyEngine::StackTraceUtility::FormatStackTrace(pravix::StackTrace::Capture(0));
    }
};

PRAVIX_DEFINE_CLASS(TracedProbe, pravix::Object, "Game.dll", "", "TracedProbe")
{
    c.Method("Trace", &TracedProbe::Trace);
}

namespace
{
using TessalyEngine::StackTraceUtility;

std::string Postprocess(const char* text, bool strip)
{
    return StackTraceUtility::PostprocessStacktrace(text != nullptr ? pravix::Str(text) : nullptr, strip)->ToUTF8();
}
} // namespace

TEST(StackTraceUtility, AFrameNamesItsTypeMethodParametersAndLocation)
{
    ManagedInvocation invocation(TracedProbe::StaticClass(), "Trace");
    invocation.AddInt(1);
    invocation.AddString("x");
    ManagedObjectPtr raised = nullptr;
    const std::string trace = ManagedStringToUTF8(invocation.Invoke(&raised)).c_str();
    EXPECT_EQ(raised, nullptr);
    EXPECT_EQ(trace.rfind("TracedProbe:Trace(Int32, String) (at ", 0), 0u) << "no namespace, no separator: " << trace;
    EXPECT_NE(trace.find("StackTraceUtilityTests.cpp:"), std::string::npos) << trace;
    EXPECT_EQ(trace.back(), '\n');
}

TEST(StackTraceUtility, PostprocessingCleansRawFramesAndDropsTheEngineInternalOnes)
{
    struct Case
    {
        const char* raw;
        bool strip;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, true, ""},
        {" \n\t\n  \n", false, ""},
        {"  at Game.Unit.Describe () [0x00000] in C:\\game\\Unit.cpp:12\n", false,
         "Game.Unit.Describe () (at C:/game/Unit.cpp:12)\n"},
        {"Game.Unit:Hit(Int32) (at Unit.cpp:3)\nTessalyEngine.Debug:WriteError(Object)\n", true,
         "Game.Unit:Hit(Int32) (at Unit.cpp:3)\n"},
        {"Game.Unit:Hit()\nTessalyEngine.SetupCoroutine:InvokeMoveNext(IEnumerator, IntPtr)\nGame.Later:Run()", true,
         "Game.Unit:Hit()\n"},
        {"Game.Unit:Hit()\nTessalyEngine.SetupCoroutine:InvokeMoveNext(IEnumerator, IntPtr)\nGame.Later:Run()", false,
         "Game.Unit:Hit()\nTessalyEngine.SetupCoroutine:InvokeMoveNext(IEnumerator, IntPtr)\nGame.Later:Run()\n"},
        {"System.Collections.Stack:Pop() (at x.cpp:1)\nSystem.Linq.Run() (at y.cpp:2)\nGame.A:B() (at a.cpp:3)", true,
         "System.Linq.Run()\nGame.A:B() (at a.cpp:3)\n"},
        {"Game.A:B()\n[Runtime/Core/File.cpp line 12]", true, "Game.A:B()\n"},
        {"Game.A:B()\n[Runtime/Core/File.cpp line 12]", false, "Game.A:B()\n[Runtime/Core/File.cpp line 12]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Postprocess(c.raw, c.strip), c.expected) << (c.raw != nullptr ? c.raw : "null");
}

TEST(StackTraceUtility, AnExceptionWithAnInnerOneIsDescribedByTheInnerOneAndListsItsStackFirst)
{
    auto* inner = pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("inner broke"));
    inner->SetStackTrace(pravix::Str("  at Inner.Run ()"));
    auto* outer = pravix::NewObject<pravix::ArgumentException>(pravix::Str("  "), inner);
    outer->SetStackTrace(pravix::Str("  at Outer.Run ()"));
    pravix::Ref<pravix::String> message;
    pravix::Ref<pravix::String> trace;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(message->ToUTF8(), "InvalidOperationException: inner broke");
    const std::string text = trace->ToUTF8();
    const size_t innerAt = text.find("Inner.Run");
    const size_t rethrowAt = text.find("Rethrow as ArgumentException\n");
    const size_t outerAt = text.find("Outer.Run");
    EXPECT_TRUE(innerAt < rethrowAt && rethrowAt < outerAt)
        << "a blank message adds nothing to the description: " << text;

    for (pravix::Object* notAnException :
         {static_cast<pravix::Object*>(nullptr), static_cast<pravix::Object*>(pravix::Str("text"))})
        EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(notAnException, message, trace),
                     pravix::ArgumentException*);
}

TEST(StackTraceUtility, SystemFrameTypesAreKnownByTheirPrefixAndMustBeStrings)
{
    EXPECT_TRUE(StackTraceUtility::IsSystemFrameType(pravix::Str("System.String:Concat()")));
    EXPECT_TRUE(StackTraceUtility::IsSystemFrameType(pravix::Str("TessalyEngine.Debug:WriteError()")));
    EXPECT_FALSE(StackTraceUtility::IsSystemFrameType(pravix::Str("Game.Systems:Run()")));
    EXPECT_THROW(StackTraceUtility::IsSystemFrameType(pravix::NewObject<pravix::Object>()),
                 pravix::InvalidCastException*);
    EXPECT_THROW(StackTraceUtility::IsSystemFrameType(nullptr), pravix::NullReferenceException*);
}
