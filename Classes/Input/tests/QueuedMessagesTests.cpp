#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/Glue/QueuedSendMessages.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace queuedmessagestests
{
std::vector<std::string> s_ConsoleLines;

int CaptureConsole(int, const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    s_ConsoleLines.push_back(line);
    return 0;
}

// Two objects by name; "Echo" answers every message by queueing another one.
class FakeReceiver : public QueuedMessageReceiver
{
public:
    std::vector<std::string> delivered;

    GameObject* FindGameObjectByName(const char* name) override
    {
        const std::string text = name;
        if (text == "Player")
            return reinterpret_cast<GameObject*>(&m_Player);
        if (text == "Echo")
            return reinterpret_cast<GameObject*>(&m_Echo);
        return nullptr;
    }

    bool SendMessageToGameObjectScripts(GameObject& object, const char* method, ManagedObjectPtr) override
    {
        if (std::string(method) == "Missing")
            return false;
        delivered.push_back(method);
        if (reinterpret_cast<int*>(&object) == &m_Echo)
            QueueSendMessage("Echo", "Again", MessageArgument());
        return true;
    }

private:
    int m_Player = 0;
    int m_Echo = 0;
};

class QueuedMessagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_ConsoleLines.clear();
        SetConsoleOutputHook(CaptureConsole);
        SetQueuedMessageReceiver(&receiver);
    }
    // Whatever a test left queued is dropped (no receiver finds it), so that it cannot echo on.
    void TearDown() override
    {
        SetQueuedMessageReceiver(nullptr);
        DeliverQueuedSendMessages();
        SetConsoleOutputHook(nullptr);
    }

    FakeReceiver receiver;
};

TEST_F(QueuedMessagesTest, DeliversInOrderAndReportsMissingObjectsAndReceivers)
{
    QueueSendMessage("Player", "OnFirst", MessageArgument());
    QueueSendMessage("Nobody", "OnSecond", MessageArgument());
    QueueSendMessage("Player", "Missing", MessageArgument());
    QueueSendMessage("Player", "OnThird", MessageArgument());
    DeliverQueuedSendMessages();
    EXPECT_EQ((std::vector<std::string>{"OnFirst", "OnThird"}), receiver.delivered);
    EXPECT_EQ((std::vector<std::string>{"SendMessage: object Nobody not found!\n",
                                        "SendMessage: object Player does not have receiver for function Missing!\n"}),
              s_ConsoleLines);
    EXPECT_EQ(0u, QueuedSendMessageCount());
}

TEST_F(QueuedMessagesTest, AMessageQueuedDuringDeliveryWaitsForTheNextDelivery)
{
    QueueSendMessage("Echo", "Ping", MessageArgument());
    QueueSendMessage("Player", "After", MessageArgument());
    DeliverQueuedSendMessages();
    EXPECT_EQ((std::vector<std::string>{"Ping", "After"}), receiver.delivered);
    EXPECT_EQ(1u, QueuedSendMessageCount());
    DeliverQueuedSendMessages();
    EXPECT_EQ((std::vector<std::string>{"Ping", "After", "Again"}), receiver.delivered);
    EXPECT_EQ(1u, QueuedSendMessageCount());
}

TEST(MessageArgumentToManagedTest, ConvertsEachTypeAndNestedArraysUpToTenLevels)
{
    MessageArgument integer;
    integer.type = MessageArgument::kInteger;
    integer.intValue = -7;
    EXPECT_EQ(-7, *static_cast<int32_t*>(ManagedObjectUnbox(MessageArgumentToManaged(integer))));

    MessageArgument single;
    single.type = MessageArgument::kFloat;
    single.floatValue = 2.5f;
    EXPECT_EQ(2.5f, *static_cast<float*>(ManagedObjectUnbox(MessageArgumentToManaged(single))));

    MessageArgument text;
    text.type = MessageArgument::kString;
    text.stringValue = "h\xC3\xA9";
    ManagedObjectPtr string = MessageArgumentToManaged(text);
    ASSERT_EQ(2, ManagedStringLength(string));
    EXPECT_EQ(u'\u00E9', ManagedStringChars(string)[1]);

    MessageArgument unknown;
    unknown.type = 9;
    EXPECT_EQ(nullptr, MessageArgumentToManaged(unknown));

    // Eleven arrays, each holding the next; the innermost holds an integer.
    MessageArgument nested = integer;
    for (int level = 0; level < 11; level++)
    {
        MessageArgument array;
        array.type = MessageArgument::kArray;
        array.elements.push_back(nested);
        nested = array;
    }
    ManagedObjectPtr value = MessageArgumentToManaged(nested);
    for (int level = 1; level < kMaxMessageArgumentDepth; level++)
    {
        ASSERT_EQ(1, ManagedArrayLength(value)) << level;
        value = ManagedArrayGetReference(value, 0);
    }
    // The tenth level is an array whose element, the eleventh level, arrives as null.
    ASSERT_EQ(1, ManagedArrayLength(value));
    EXPECT_EQ(nullptr, ManagedArrayGetReference(value, 0));
}

int s_DisplaysUpdated = 0;

void CountDisplaysUpdated()
{
    s_DisplaysUpdated++;
}

TEST(DeferredApplicationEventsTest, ADisplayListChangeFiresOnceAtTheNextStep)
{
    SetDisplaysUpdatedInvoker(CountDisplaysUpdated);
    s_DisplaysUpdated = 0;
    DeferredApplicationEventsStep();
    EXPECT_EQ(0, s_DisplaysUpdated);
    MarkDisplayListChanged();
    MarkDisplayListChanged();
    DeferredApplicationEventsStep();
    DeferredApplicationEventsStep();
    EXPECT_EQ(1, s_DisplaysUpdated);
    SetDisplaysUpdatedInvoker(nullptr);
}
} // namespace queuedmessagestests
