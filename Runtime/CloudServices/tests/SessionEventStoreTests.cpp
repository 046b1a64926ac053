#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "Runtime/CloudServices/tests/CloudStoreTestSupport.h"
#include "Runtime/Core/Utilities/SpookyHash.h"

namespace cloudstoretest
{
namespace
{
using Lines = std::vector<std::string>;

std::string FolderHash(const EngineString& header)
{
    uint64_t hash1 = 0x12345678;
    uint64_t hash2 = 0x12345678;
    SpookyHash128(header.data(), header.size(), &hash1, &hash2);
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<uint32_t>(hash1));
    return text;
}

TEST_F(SessionStoreTest, StateMachineRefusesOutOfOrderCalls)
{
    SessionEventStore fresh;
    EXPECT_FALSE(fresh.Start(m_Header, 2, 60));
    EXPECT_FALSE(fresh.Stop());
    EXPECT_FALSE(fresh.Pause(false));
    EXPECT_FALSE(fresh.Flush());
    EXPECT_FALSE(m_Store.Init(m_ArchiveFolder.c_str(), &m_Scheduler));
    EXPECT_FALSE(Queue("before start"));
    EXPECT_FALSE(m_Store.Pause(false));
    ASSERT_TRUE(m_Store.Start(m_Header, 2, 60));
    EXPECT_TRUE(m_Store.Start(m_Header, 2, 60));
    EXPECT_TRUE(m_Store.Pause(false));
    EXPECT_EQ(m_Store.GetState(), SessionEventStore::kPaused);
    EXPECT_TRUE(Queue("while paused"));
    EXPECT_TRUE(m_Store.Start(m_Header, 2, 60));
    EXPECT_TRUE(m_Store.Stop());
    EXPECT_FALSE(m_Store.Stop());
    EXPECT_FALSE(Queue("after stop"));
}

TEST_F(SessionStoreTest, FullContainersCloseIntoNamedSessionFolders)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 2, 60));
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(Queue("{\"n\":" + std::to_string(i) + "}"));
    Drain();
    ASSERT_TRUE(m_Store.Stop());
    m_Scheduler.Stop();

    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].lines, (Lines{"{\"n\":0}", "{\"n\":1}"}));
    EXPECT_EQ(sessions[1].lines, (Lines{"{\"n\":2}", "{\"n\":3}"}));
    EXPECT_EQ(sessions[2].lines, (Lines{"{\"n\":4}"}));
    uint64_t previous = 0;
    for (const ArchivedSession& session : sessions)
    {
        EXPECT_EQ(session.header, m_Header.c_str());
        EXPECT_FALSE(session.hasGroup);
        unsigned long long id = 0;
        char hash[16] = {};
        ASSERT_EQ(std::sscanf(session.name.c_str(), "%llu.%15s", &id, hash), 2) << session.name;
        EXPECT_EQ(id / 100000, g_Now.load());
        EXPECT_EQ(hash, FolderHash(m_Header));
        if (previous != 0)
        {
            EXPECT_EQ(uint16_t(id % 100000), uint16_t(previous % 100000 + 1));
        }
        previous = id;
    }
    // The session closed by the stop is offered to no one.
    EXPECT_EQ(m_Listener.Closed(), (Lines{sessions[0].name, sessions[1].name}));
}

TEST_F(SessionStoreTest, FlagsArePrefixedAndBitZeroClosesTheSession)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    ASSERT_TRUE(Queue("a"));
    ASSERT_TRUE(Queue("b", 4));
    ASSERT_TRUE(Queue("c", kCloudEventDeliverAtOnce));
    ASSERT_TRUE(Queue("d"));
    Drain();
    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].lines, (Lines{"a", "(4)b", "(1)c"}));
    EXPECT_EQ(m_Listener.Closed(), (Lines{sessions[0].name}));
}

TEST_F(SessionStoreTest, GroupsNeverShareAContainer)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    ASSERT_TRUE(Queue("default 1"));
    ASSERT_TRUE(Queue("default 2", 0, kCloudEventDefaultAlternate));
    ASSERT_TRUE(Queue("second group", 0, kCloudEventSeparateGroup));
    ASSERT_TRUE(Queue("own 1", 0, kCloudEventOwnTarget, "target"));
    ASSERT_TRUE(Queue("own 2", 0, kCloudEventOwnTarget, "target"));
    ASSERT_TRUE(m_Store.Stop());
    m_Scheduler.Stop();
    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 4u);
    EXPECT_EQ(sessions[0].lines, (Lines{"default 1", "default 2"}));
    EXPECT_FALSE(sessions[0].hasGroup);
    EXPECT_EQ(sessions[1].lines, (Lines{"second group"}));
    EXPECT_EQ(sessions[1].group, "2");
    EXPECT_EQ(sessions[2].lines, (Lines{"own 1"}));
    EXPECT_EQ(sessions[2].group, "3|target");
    EXPECT_EQ(sessions[3].lines, (Lines{"own 2"}));
    EXPECT_EQ(sessions[3].group, "3|target");
}

TEST_F(SessionStoreTest, PersistAtOnceSavesTheOpenSessionAndNamesIt)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    ASSERT_TRUE(Queue("first", kCloudEventPersistAtOnce));
    ASSERT_TRUE(Queue("second"));
    Drain();
    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].lines, (Lines{"(2)first"}));
    EXPECT_EQ(m_Listener.Opened(), (Lines{sessions[0].name}));
    EXPECT_TRUE(m_Listener.Closed().empty());
    EXPECT_NE(m_Store.GetCurrentIndex(), SessionEventStore::kNoContainer);
}

TEST_F(SessionStoreTest, TheTimerClosesAnArmedSessionAfterItsLimit)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 5));
    ASSERT_TRUE(Queue("timed"));
    Drain();
    m_Store.Tick();
    g_Now += 4;
    m_Store.Tick();
    Drain();
    EXPECT_TRUE(Archive().empty());
    g_Now += 1;
    m_Store.Tick();
    Drain();
    ASSERT_EQ(Archive().size(), 1u);
    EXPECT_EQ(m_Listener.Closed().size(), 1u);
    EXPECT_EQ(m_Store.GetCurrentIndex(), SessionEventStore::kNoContainer);
}

TEST_F(SessionStoreTest, ATimeLimitOfZeroFlushesAtTheFirstTick)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 0));
    ASSERT_TRUE(Queue("at once"));
    Drain();
    m_Store.Tick();
    Drain();
    ASSERT_EQ(Archive().size(), 1u);
    EXPECT_EQ(Archive()[0].lines, (Lines{"at once"}));
}

void WaitForGate(void* gate)
{
    static_cast<std::shared_future<void>*>(gate)->wait();
}

TEST_F(SessionStoreTest, AddsQueuedBeforeStopStillLandAndTheLastClosesUnoffered)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    ASSERT_TRUE(m_Scheduler.Schedule(WaitForGate, &gate));
    for (const char* text : {"x", "y", "z"})
        ASSERT_TRUE(Queue(text));
    ASSERT_TRUE(m_Store.Stop());
    open.set_value();
    Drain();
    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].lines, (Lines{"x", "y", "z"}));
    EXPECT_TRUE(m_Listener.Closed().empty());
    EXPECT_EQ(m_Store.GetCurrentIndex(), SessionEventStore::kNoContainer);
}

TEST_F(SessionStoreTest, PauseWithFlushClosesTheOpenSession)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    ASSERT_TRUE(Queue("before pause"));
    ASSERT_TRUE(m_Store.Pause(true));
    Drain();
    ASSERT_EQ(Archive().size(), 1u);
    EXPECT_EQ(m_Listener.Closed().size(), 1u);
}

struct MaximumCase
{
    int32_t maximum;
    size_t foldersWhileRunning;
};

class SessionStoreMaximumTest : public SessionStoreTest, public ::testing::WithParamInterface<MaximumCase>
{
};

TEST_P(SessionStoreMaximumTest, MaximumDecidesWhenAContainerIsFull)
{
    ASSERT_TRUE(m_Store.Start(m_Header, GetParam().maximum, 60));
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(Queue("r" + std::to_string(i)));
    Drain();
    EXPECT_EQ(Archive().size(), GetParam().foldersWhileRunning);
}

// Zero closes after every record; a negative maximum, compared unsigned, is never reached.
INSTANTIATE_TEST_SUITE_P(Maximums, SessionStoreMaximumTest,
                         ::testing::Values(MaximumCase{0, 3}, MaximumCase{1, 3}, MaximumCase{3, 1}, MaximumCase{4, 0},
                                           MaximumCase{-1, 0}));

TEST_F(SessionStoreTest, RecordsFindingEveryContainerHeldAreCountedAsDropped)
{
    m_Listener.hold = true;
    ASSERT_TRUE(m_Store.Start(m_Header, 1, 60));
    for (int i = 0; i < 6; i++)
        ASSERT_TRUE(Queue("held " + std::to_string(i)));
    Drain();
    EXPECT_EQ(m_Listener.Closed().size(), 4u);
    EXPECT_EQ(m_Store.TakeDroppedCount(), 2u);
    EXPECT_EQ(m_Store.TakeDroppedCount(), 0u);
    // The dispatcher frees one after sending: the next record finds it.
    m_Scheduler.Schedule([](void* container) { static_cast<SessionContainer*>(container)->Reset(); },
                         &m_Store.GetContainer(2));
    ASSERT_TRUE(Queue("after one was freed"));
    Drain();
    EXPECT_EQ(m_Listener.Closed().size(), 5u);
    EXPECT_EQ(m_Store.TakeDroppedCount(), 0u);
}
} // namespace
} // namespace cloudstoretest
