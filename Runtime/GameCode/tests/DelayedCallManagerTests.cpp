#include <gtest/gtest.h>

#include <list>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
struct CallLog
{
    std::vector<std::string> calls;
    std::vector<std::string> cleanups;
};
CallLog* s_Log = nullptr;

struct Tagged
{
    const char* name;
    int32_t result;
};

int32_t Record(Object*, void* userData)
{
    Tagged* tagged = static_cast<Tagged*>(userData);
    s_Log->calls.push_back(tagged->name);
    return tagged->result;
}

int32_t OtherCallback(Object*, void* userData)
{
    return Record(nullptr, userData);
}

int32_t RecordCleanup(void* userData)
{
    s_Log->cleanups.push_back(static_cast<Tagged*>(userData)->name);
    return 0;
}

class DelayedCallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Log = &m_Log;
        m_Manager = NewTestObject<DelayedCallManager>();
        m_Target = NewTestObject<TestComponent>();
    }
    void TearDown() override
    {
        m_Manager->ClearAll();
        Object::DestroyAndFree(m_Manager);
        if (m_Target != nullptr)
            Object::DestroyAndFree(m_Target);
        s_Log = nullptr;
    }

    // Held by the fixture: the calls a test leaves scheduled keep their data until TearDown's clear has run
    // their cleanups.
    Tagged& Tag(const char* name, int32_t result)
    {
        m_Tags.push_back(Tagged{name, result});
        return m_Tags.back();
    }

    void Schedule(Tagged& tagged, int32_t mode, float delay, float rate = 0.0f,
                  DelayedCallCleanupFunction cleanup = &RecordCleanup)
    {
        m_Manager->Schedule(&Record, m_Target->GetInstanceID(), &tagged, cleanup, mode, delay, rate);
    }

    void AdvanceFrame(double seconds)
    {
        m_Time.now += seconds;
        m_Time.frame += seconds;
        m_Time.fixed += seconds;
        m_Time.frameCount++;
    }

    FakeGameTime m_Time;
    CallLog m_Log;
    std::list<Tagged> m_Tags;
    DelayedCallManager* m_Manager = nullptr;
    TestComponent* m_Target = nullptr;
};

TEST_F(DelayedCallTest, DueCallsRunInDueTimeThenSchedulingOrder)
{
    Tagged &late = Tag("late", 0), &first = Tag("first", 0), &second = Tag("second", 0);
    Schedule(late, kRunDynamicFrameRate, 2.0f);
    Schedule(first, kRunDynamicFrameRate, 1.0f);
    Schedule(second, kRunDynamicFrameRate, 1.0f);
    m_Time.now = 1.5;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"first", "second"}));
    m_Time.now = 2.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

// A coroutine that waits again and again schedules a call each time: once calls have run, the next
// ones take their places, in due-time order still, without an allocation.
TEST_F(DelayedCallTest, CallsScheduledAfterOthersRanAllocateNothingAndKeepTheirOrder)
{
    Tagged &a = Tag("a", 0), &b = Tag("b", 0), &c = Tag("c", 0);
    Schedule(a, kRunDynamicFrameRate, 1.0f);
    Schedule(b, kRunDynamicFrameRate, 1.0f);
    Schedule(c, kRunDynamicFrameRate, 1.0f);
    m_Time.now = 1.0;
    m_Manager->Update(kRunDynamicFrameRate);
    m_Log.calls.reserve(16);

    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    Schedule(c, kRunDynamicFrameRate, 3.0f);
    Schedule(b, kRunDynamicFrameRate, 2.0f);
    Schedule(a, kRunDynamicFrameRate, 2.0f);
    m_Time.now = 3.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount() - before, 0u);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"a", "b", "c", "b", "a", "c"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, ModeMaskSelectsTheFramePoint)
{
    Tagged &fixedCall = Tag("fixed", 0), &frameCall = Tag("frame", 0), &endCall = Tag("end", 0);
    Schedule(fixedCall, kRunFixedFrameRate, 0.0f);
    Schedule(frameCall, kRunDynamicFrameRate, 0.0f);
    Schedule(endCall, kEndOfFrame, -1.0f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"frame"}));
    m_Manager->Update(kEndOfFrame);
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"frame", "end", "fixed"}));
}

TEST_F(DelayedCallTest, NextFrameCallWaitsForTheFollowingFrame)
{
    Tagged& resume = Tag("resume", 0);
    m_Time.frameCount = 7;
    Schedule(resume, kRunDynamicFrameRate | kWaitForNextFrame, 0.0f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(m_Log.calls.empty());
    AdvanceFrame(0.016);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"resume"}));
}

TEST_F(DelayedCallTest, CallScheduledDuringAnUpdateWaitsForTheNextRun)
{
    static Tagged inner{"inner", 0};
    static DelayedCallManager* s_Manager;
    static int32_t s_TargetID;
    s_Manager = m_Manager;
    s_TargetID = m_Target->GetInstanceID();
    Tagged& outer = Tag("outer", 0);
    m_Manager->Schedule(
        [](Object*, void* userData) -> int32_t
        {
            s_Log->calls.push_back(static_cast<Tagged*>(userData)->name);
            s_Manager->Schedule(&Record, s_TargetID, &inner, nullptr, kRunDynamicFrameRate, -5.0f, 0.0f);
            return 0;
        },
        m_Target->GetInstanceID(), &outer, nullptr, kRunDynamicFrameRate, 0.0f, 0.0f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"outer"}));
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayedCallTest, OverdueRepeatingCallRunsOncePerUpdate)
{
    Tagged& repeating = Tag("repeat", 0);
    Schedule(repeating, kRunDynamicFrameRate, 0.0f, 0.1f);
    m_Time.now = 0.35;
    for (int update = 1; update <= 5; update++)
    {
        m_Manager->Update(kRunDynamicFrameRate);
        EXPECT_EQ(m_Log.calls.size(), static_cast<size_t>(std::min(update, 4))) << "update " << update;
    }
    EXPECT_TRUE(m_Log.cleanups.empty()) << "a rerun keeps its user data";
    EXPECT_TRUE(m_Manager->HasDelayedCall(m_Target->GetInstanceID(), &Record));
}

TEST_F(DelayedCallTest, NegativeRateWithNextFrameRunsOncePerFrame)
{
    Tagged& poll = Tag("poll", 0);
    Schedule(poll, kRunDynamicFrameRate | kWaitForNextFrame, 0.0f, -1.0f);
    for (int frame = 0; frame < 3; frame++)
    {
        AdvanceFrame(0.016);
        m_Manager->Update(kRunDynamicFrameRate);
        m_Manager->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(m_Log.calls.size(), 3u);
}

TEST_F(DelayedCallTest, OneShotCleanupRunsOnlyWhenTheCallbackReturnsOne)
{
    Tagged &keeps = Tag("keeps", 0), &releases = Tag("releases", 1);
    Schedule(keeps, kRunDynamicFrameRate, 0.0f);
    Schedule(releases, kRunDynamicFrameRate, 0.0f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"releases"}));
}

TEST_F(DelayedCallTest, CallOnDestroyedTargetIsDroppedWithItsCleanup)
{
    Tagged& orphan = Tag("orphan", 0);
    Schedule(orphan, kRunDynamicFrameRate, 0.0f);
    Object::DestroyAndFree(m_Target);
    m_Target = nullptr;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(m_Log.calls.empty());
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"orphan"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancellingTheNextCallFromACallbackKeepsTheWalkValid)
{
    static DelayedCallManager* s_Manager;
    static int32_t s_TargetID;
    s_Manager = m_Manager;
    s_TargetID = m_Target->GetInstanceID();
    Tagged &canceller = Tag("canceller", 0), &victim = Tag("victim", 0), &after = Tag("after", 0);
    m_Manager->Schedule(
        [](Object*, void* userData) -> int32_t
        {
            s_Log->calls.push_back(static_cast<Tagged*>(userData)->name);
            s_Manager->Cancel(s_TargetID, &OtherCallback);
            return 0;
        },
        m_Target->GetInstanceID(), &canceller, nullptr, kRunDynamicFrameRate, 0.0f, 0.0f);
    m_Manager->Schedule(&OtherCallback, m_Target->GetInstanceID(), &victim, &RecordCleanup, kRunDynamicFrameRate, 0.0f,
                        0.0f);
    Schedule(after, kRunDynamicFrameRate, 0.0f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"canceller", "after"}));
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"victim"}));
}

TEST_F(DelayedCallTest, CancelMatchesByTargetCallbackAndMatchFunction)
{
    Tagged &a = Tag("a", 0), &b = Tag("b", 0), &other = Tag("other", 0);
    Schedule(a, kRunDynamicFrameRate, 5.0f);
    Schedule(b, kRunDynamicFrameRate, 5.0f);
    m_Manager->Schedule(&OtherCallback, m_Target->GetInstanceID(), &other, &RecordCleanup, kRunDynamicFrameRate, 5.0f,
                        0.0f);
    auto matchesB = [](void* userData, void* matchData) { return userData == matchData; };
    EXPECT_TRUE(m_Manager->HasDelayedCall(m_Target->GetInstanceID(), &Record, matchesB, &b));
    m_Manager->Cancel(m_Target->GetInstanceID(), &Record, matchesB, &b);
    EXPECT_FALSE(m_Manager->HasDelayedCall(m_Target->GetInstanceID(), &Record, matchesB, &b));
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"b"}));
    m_Manager->CancelEither(m_Target->GetInstanceID(), &Record, &OtherCallback);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"b", "a", "other"}));
}

TEST_F(DelayedCallTest, ClearAllRunsOnClearCallsOfLiveTargetsAndEveryCleanup)
{
    Tagged &onClear = Tag("onClear", 0), &plain = Tag("plain", 0);
    Schedule(onClear, kRunDynamicFrameRate | kRunOnClearAll, 100.0f);
    Schedule(plain, kRunDynamicFrameRate, 100.0f);
    m_Manager->ClearAll();
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"onClear"}));
    EXPECT_EQ(m_Log.cleanups, (std::vector<std::string>{"onClear", "plain"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, TimeBaseFollowsTheModeClocks)
{
    m_Time.now = 10.0;
    m_Time.frame = 4.0;
    m_Time.fixed = 3.0;
    Tagged &fixedClock = Tag("fixed", 0), &both = Tag("both", 0), &neither = Tag("neither", 0);
    Schedule(fixedClock, kRunFixedFrameRate, 4.0f);                  // due 7
    Schedule(both, kRunFixedFrameRate | kRunDynamicFrameRate, 5.0f); // due min(3, 4) + 5 = 8
    Schedule(neither, kRunStartupFrame, -2.0f);                      // due 8
    m_Time.now = 7.5;
    m_Manager->Update(kRunFixedFrameRate | kRunStartupFrame);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"fixed"}));
    m_Time.now = 8.0;
    m_Manager->Update(kRunFixedFrameRate | kRunStartupFrame);
    EXPECT_EQ(m_Log.calls, (std::vector<std::string>{"fixed", "both", "neither"}));
}
} // namespace
