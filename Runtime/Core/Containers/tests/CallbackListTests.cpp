#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Containers/CallbackList.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Testing/LogCapture.h"

namespace callbacklisttests
{
// Callbacks append a tag to the call log: the user data's tag, or a fixed one for plain functions.
std::vector<std::string> s_Calls;

struct Tag
{
    std::string name;
};

void Tagged(void* userData, int value)
{
    s_Calls.push_back(static_cast<Tag*>(userData)->name + std::to_string(value));
}

void PlainA(int value)
{
    s_Calls.push_back("A" + std::to_string(value));
}

void PlainB(int value)
{
    s_Calls.push_back("B" + std::to_string(value));
}

void PlainC(int value)
{
    s_Calls.push_back("C" + std::to_string(value));
}

using IntList = FixedCallbackList<int>;
IntList* s_List = nullptr;

void UnregistersItself(int value)
{
    s_Calls.push_back("self" + std::to_string(value));
    s_List->Unregister(&UnregistersItself);
}

void RegistersC(int value)
{
    s_Calls.push_back("reg" + std::to_string(value));
    s_List->Register(&PlainC);
}

class CallbackList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Calls.clear();
        s_List = &m_List;
    }
    void TearDown() override { s_List = nullptr; }

    std::vector<std::string> Invoke(int value)
    {
        s_Calls.clear();
        m_List.Invoke(value);
        return s_Calls;
    }

    IntList m_List;
};

TEST_F(CallbackList, SixtyFifthRegistrationIsRefusedWithOneError)
{
    std::vector<Tag> tags(IntList::kMaxCallback + 1);
    for (int i = 0; i < IntList::kMaxCallback; i++)
    {
        tags[i].name = "t";
        m_List.Register(nullptr, &Tagged, &tags[i]);
    }
    LogCapture capture;
    tags.back().name = "extra";
    m_List.Register(nullptr, &Tagged, &tags.back());

    EXPECT_EQ(m_List.Count(), IntList::kMaxCallback);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Callback registration failed. Increase kMaxCallback.");
    EXPECT_EQ(entries[0].logType, kLogTypeError);
    const std::vector<std::string> calls = Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>(IntList::kMaxCallback, "t1"));
}

TEST_F(CallbackList, UnregisterMiddleKeepsOrder)
{
    m_List.Register(&PlainA);
    m_List.Register(&PlainB);
    m_List.Register(&PlainC);
    m_List.Unregister(&PlainB);
    EXPECT_EQ(m_List.Count(), 2);
    EXPECT_EQ(Invoke(2), (std::vector<std::string>{"A2", "C2"}));

    m_List.Unregister(&PlainB);
    EXPECT_EQ(m_List.Count(), 2);
}

TEST_F(CallbackList, SameFunctionIsRemovedByItsUserData)
{
    Tag first{"first"};
    Tag second{"second"};
    Tag stranger{"stranger"};
    m_List.Register(nullptr, &Tagged, &first);
    m_List.Register(nullptr, &Tagged, &second);

    m_List.Unregister(&Tagged, &stranger);
    EXPECT_EQ(Invoke(0), (std::vector<std::string>{"first0", "second0"}));
    m_List.Unregister(&Tagged, &second);
    EXPECT_EQ(Invoke(0), (std::vector<std::string>{"first0"}));
    m_List.Unregister(&Tagged, &second);
    EXPECT_EQ(m_List.Count(), 1);
    m_List.Unregister(&Tagged, &first);
    EXPECT_EQ(m_List.Count(), 0);
}

TEST_F(CallbackList, PlainFunctionIgnoresUserData)
{
    Tag tag{"unused"};
    m_List.Register(&PlainA, &Tagged, &tag);
    EXPECT_EQ(Invoke(4), (std::vector<std::string>{"A4"}));

    m_List.Unregister(&PlainA, &tag + 1);
    EXPECT_EQ(m_List.Count(), 0);
}

TEST_F(CallbackList, RegistrationWithoutFunctionIsIgnored)
{
    Tag tag{"t"};
    m_List.Register(nullptr, nullptr, &tag);
    EXPECT_EQ(m_List.Count(), 0);
    EXPECT_TRUE(Invoke(1).empty());
}

TEST_F(CallbackList, InvokeFollowsChangesMadeDuringThePass)
{
    m_List.Register(&UnregistersItself);
    m_List.Register(&PlainA);
    m_List.Register(&RegistersC);
    EXPECT_EQ(Invoke(1), (std::vector<std::string>{"self1", "reg1", "C1"}));
    EXPECT_EQ(Invoke(2), (std::vector<std::string>{"A2", "reg2", "C2", "C2"}));
}

struct LogListenerRecord
{
    int calls = 0;
    std::string message;
    int logType = -1;
    bool isMainThread = false;
};
LogListenerRecord s_LogListener;

void PlainLogListener(const std::string& message, const std::string&, int logType, bool isMainThread)
{
    s_LogListener.calls++;
    s_LogListener.message = message;
    s_LogListener.logType = logType;
    s_LogListener.isMainThread = isMainThread;
}

TEST(EngineCallbacks, LogMessageListHearsEveryReport)
{
    s_LogListener = LogListenerRecord();
    EngineCallbacks::Get().logMessage.Register(&PlainLogListener);
    ReportMessage("listened", 0, "e.cpp", 1, kLogScriptingWarning, 0);
    EngineCallbacks::Get().logMessage.Unregister(&PlainLogListener);
    ReportMessage("unheard", 0, "e.cpp", 2, kLogScriptingWarning, 0);

    EXPECT_EQ(s_LogListener.calls, 1);
    EXPECT_EQ(s_LogListener.message, "listened");
    EXPECT_EQ(s_LogListener.logType, kLogTypeWarning);
    EXPECT_TRUE(s_LogListener.isMainThread);
}
} // namespace callbacklisttests
