#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/tests/FakeEngineAssembly.h"

namespace
{
std::string MessageOf(pravix::Exception* exception)
{
    return exception->GetMessage()->ToUTF8();
}

template <class F> pravix::Exception* Raised(F raise)
{
    try
    {
        raise();
    }
    catch (pravix::Exception* exception)
    {
        return exception;
    }
    return nullptr;
}

TEST(ManagedExceptionRaising, SystemExceptionsCarryTheFormattedMessage)
{
    pravix::Exception* e = Raised([] { RaiseManagedArgumentException("bad %s #%d", "index", 3); });
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("ArgumentException", e->GetClass()->name);
    EXPECT_EQ("bad index #3", MessageOf(e));

    e = Raised([] { RaiseManagedException("System", "InvalidCastException", "%s", "no"); });
    EXPECT_STREQ("InvalidCastException", e->GetClass()->name);
    EXPECT_EQ("", MessageOf(Raised([] { RaiseManagedNullReferenceNoMessage(); })));
    EXPECT_STREQ("ArgumentNullException", Raised([] { RaiseManagedArgumentNullException("value"); })->GetClass()->name);
    EXPECT_EQ("(null)", MessageOf(Raised([] { ManagedCheckNotNull<int>(nullptr); })));
    int value = 0;
    EXPECT_EQ(&value, ManagedCheckNotNull(&value));
}

TEST(ManagedExceptionRaising, TessalyExceptionMessagesAreCutAt5119Bytes)
{
    fakeengine::ScopedEngineImages images;
    const std::string longText(6000, 'x');
    pravix::Exception* e = Raised([&] { RaiseTessalyException("%s", longText.c_str()); });
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("TessalyException", e->GetClass()->name);
    EXPECT_EQ(static_cast<int32_t>(0x80004003), e->GetHResult());
    EXPECT_EQ(std::string(5119, 'x'), MessageOf(e));
}

TEST(ManagedExceptionRaising, PlayableChecksInTheirOrder)
{
    PlayableHandleRecord node;
    node.version = 5;
    struct Case
    {
        PlayableHandle handle;
        bool nullAllowed;
        const char* handleClass;   // CheckPlayableHandle; null: passes
        const char* argumentClass; // CheckPlayableArgument; null: passes
    };
    const Case cases[] = {
        {{&node, 5}, false, nullptr, nullptr},
        {{nullptr, 0}, true, "InvalidOperationException", "ArgumentException"},
        {{nullptr, 3}, true, "NullReferenceException", nullptr},
        {{nullptr, 3}, false, "NullReferenceException", "ArgumentNullException"},
        {{&node, 4}, false, "InvalidOperationException", "InvalidOperationException"},
    };
    for (const Case& c : cases)
    {
        pravix::Exception* e = Raised([&] { CheckPlayableHandle(c.handle); });
        EXPECT_STREQ(c.handleClass == nullptr ? "" : c.handleClass, e == nullptr ? "" : e->GetClass()->name);
        e = Raised([&] { CheckPlayableArgument(c.handle, c.nullAllowed); });
        EXPECT_STREQ(c.argumentClass == nullptr ? "" : c.argumentClass, e == nullptr ? "" : e->GetClass()->name);
    }
    EXPECT_EQ("This playable is invalid. It may have been deleted.", MessageOf(Raised(
                                                                         [&] {
                                                                             CheckPlayableHandle({&node, 4});
                                                                         })));
}

TEST(ManagedStackTraceHook, AddsTheEntrysFileAndLineUnlessAsked)
{
    fakeengine::ScopedEngineImages images;
    struct Case
    {
        uint32_t mode;
        const char* expectedRaw;
    };
    const Case cases[] = {
        {kLogMessage, "\n[Player.cpp line 12]"},
        {kLogMessage | kLogMayIgnoreLineNumber, ""},
        {kLogMessage | kLogDontExtractStacktrace, nullptr},
    };
    for (const Case& c : cases)
    {
        pravix::FrameScope frame("Game.Unit", "Update", "Unit.cpp", 40);
        std::string stackTrace;
        std::string raw;
        std::string file = "Player.cpp";
        int line = 12;
        ExtractManagedStackTrace("message", stackTrace, raw, 0, file, line, c.mode, 0);
        if (c.expectedRaw == nullptr)
        {
            EXPECT_EQ("", raw);
            EXPECT_EQ("", stackTrace);
            continue;
        }
        const std::string trace = "  at Game.Unit.Update () [0x00000] in Unit.cpp:40 \n";
        EXPECT_EQ(trace + c.expectedRaw, raw);
        EXPECT_EQ("[stripped]" + raw, stackTrace);
    }
}

TEST(ManagedStackTraceHook, NoManagedFramesGiveNoTrace)
{
    fakeengine::ScopedEngineImages images;
    std::string stackTrace;
    std::string raw;
    std::string file = "Player.cpp";
    int line = 12;
    ExtractManagedStackTrace("message", stackTrace, raw, 0, file, line, kLogMessage, 0);
    EXPECT_EQ("", raw);
    EXPECT_EQ("", stackTrace);
}

TEST(ManagedStackTrace, AFailingPostprocessLeavesTheTextAndSaysSo)
{
    fakeengine::ScopedEngineImages images;
    fakeengine::StackTraceUtility::s_PostprocessThrows = true;
    EngineString output("unchanged");
    PostprocessManagedStackTrace("trace", output);
    EXPECT_EQ("unchanged", output);
    fakeengine::StackTraceUtility::s_PostprocessThrows = false;
    PostprocessManagedStackTrace("trace", output);
    EXPECT_EQ("[stripped]trace", output);
}
} // namespace
