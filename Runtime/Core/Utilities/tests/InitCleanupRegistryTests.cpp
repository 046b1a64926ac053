#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Core/Utilities/LogMessageSet.h"

namespace initcleanuptests
{
// Each entry's user data is its tag; the journal records "+tag" for initialise and "-tag" for clean-up.
struct Journal
{
    std::vector<int> events;
    InitCleanupRegistry* registry = nullptr;
};

struct Tagged
{
    Journal* journal;
    int tag;
};

void RecordInit(void* data)
{
    Tagged* t = static_cast<Tagged*>(data);
    t->journal->events.push_back(t->tag);
}

void RecordCleanup(void* data)
{
    Tagged* t = static_cast<Tagged*>(data);
    t->journal->events.push_back(-t->tag);
}

int UtilityAllocations()
{
    return AllocatorRegistryInstance().GetAllocator(kMemUtility)->GetAllocationCount();
}
} // namespace initcleanuptests

TEST(InitCleanupRegistry, InitialisesByOrderAndCleansUpInReverse)
{
    InitCleanupRegistry registry;
    initcleanuptests::Journal journal;
    // Tags are distinct and non-zero; orders 5, -1, 5, 0 (the two 5s keep their registration order).
    initcleanuptests::Tagged entries[] = {{&journal, 1}, {&journal, 2}, {&journal, 3}, {&journal, 4}};
    const int orders[] = {5, -1, 5, 0};
    for (int i = 0; i < 4; i++)
        registry.Register(initcleanuptests::RecordInit, initcleanuptests::RecordCleanup, orders[i], &entries[i]);

    registry.ExecuteInitializations();
    EXPECT_EQ(journal.events, (std::vector<int>{2, 4, 1, 3}));

    journal.events.clear();
    registry.ExecuteInitializations();
    EXPECT_TRUE(journal.events.empty()) << "an initialise function runs once";

    registry.ExecuteCleanup();
    EXPECT_EQ(journal.events, (std::vector<int>{-3, -1, -4, -2}));
}

TEST(InitCleanupRegistry, CleanupRunsEvenWhereNothingWasInitialisedAndNullFunctionsAreSkipped)
{
    InitCleanupRegistry registry;
    initcleanuptests::Journal journal;
    initcleanuptests::Tagged a{&journal, 1};
    initcleanuptests::Tagged b{&journal, 2};
    registry.Register(nullptr, initcleanuptests::RecordCleanup, 0, &a);
    registry.Register(initcleanuptests::RecordInit, nullptr, 1, &b);

    registry.ExecuteCleanup();
    EXPECT_EQ(journal.events, (std::vector<int>{-1}));
    registry.ExecuteInitializations();
    EXPECT_EQ(journal.events, (std::vector<int>{-1, 2}));
}

namespace initcleanuptests
{
Tagged g_Late;

void RegisterLateEntry(void* data)
{
    Journal* journal = static_cast<Journal*>(data);
    journal->events.push_back(100);
    g_Late = Tagged{journal, 7};
    journal->registry->Register(RecordInit, RecordCleanup, -50, &g_Late);
}
} // namespace initcleanuptests

TEST(InitCleanupRegistry, EntryRegisteredDuringInitialisationRunsLaterInTheSamePass)
{
    InitCleanupRegistry registry;
    initcleanuptests::Journal journal;
    journal.registry = &registry;
    initcleanuptests::Tagged last{&journal, 9};
    registry.Register(initcleanuptests::RegisterLateEntry, nullptr, 0, &journal);
    registry.Register(initcleanuptests::RecordInit, nullptr, 10, &last);

    registry.ExecuteInitializations();
    EXPECT_EQ(journal.events, (std::vector<int>{100, 9, 7}));
}

TEST(InitCleanupRegistryDeathTest, TheEntryBeyondTheTableEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static InitCleanupRegistry registry;
            for (int i = 0; i < InitCleanupRegistry::kMaxEntries; i++)
                registry.Register(nullptr, nullptr, i, nullptr);
            if (registry.GetCount() != InitCleanupRegistry::kMaxEntries)
                std::_Exit(1);
            registry.Register(nullptr, nullptr, 0, nullptr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(255), "");
}

TEST(InitCleanupRegisteredGlobalSet, ModeDecidesWhenTheRegistryCreatesTheSet)
{
    using Holder = RegisteredGlobalSet<LogMessageSet>;
    const int before = initcleanuptests::UtilityAllocations();
    {
        InitCleanupRegistry registry;
        Holder now("Now", "Area", Holder::kCreateNow, 0, kMemUtility, 16, registry);
        Holder atInit("AtInit", "", Holder::kCreateAtInitialization, 0, kMemUtility, 16, registry);
        Holder byOwner("ByOwner", "", 2, 0, kMemUtility, 16, registry);
        Holder neverCreated("Never", "", 2, 0, kMemUtility, 16, registry);

        EXPECT_NE(now.Get(), nullptr);
        EXPECT_EQ(atInit.Get(), nullptr);
        registry.ExecuteInitializations();
        EXPECT_NE(atInit.Get(), nullptr);
        EXPECT_EQ(byOwner.Get(), nullptr);
        byOwner.Create();
        ASSERT_NE(byOwner.Get(), nullptr);
        byOwner.Get()->insert(LogMessageKey{EngineString("kept until clean-up"), 1, 2});

        registry.ExecuteCleanup();
        EXPECT_EQ(now.Get(), nullptr);
        EXPECT_EQ(atInit.Get(), nullptr);
        EXPECT_EQ(byOwner.Get(), nullptr);
        EXPECT_EQ(neverCreated.Get(), nullptr);
    }
    EXPECT_EQ(initcleanuptests::UtilityAllocations(), before) << "headers and nodes go back under their label";
}

TEST(InitCleanupRegisteredGlobalSet, NamesAreCutToThirtyOneCharacters)
{
    InitCleanupRegistry registry;
    RegisteredGlobalSet<LogMessageSet> holder("A name that is far longer than thirty-two characters", nullptr, 2, 0,
                                              kMemUtility, 16, registry);
    EXPECT_STREQ(holder.GetName(), "A name that is far longer than ");
    EXPECT_STREQ(holder.GetAreaName(), "");
}

TEST(InitCleanupLogMessages, KeepsOneElementPerTextModeAndInstance)
{
    InitCleanupRegistry registry;
    RegisteredGlobalSet<LogMessageSet> holder("LogMessages", "", 1, 0, kMemUtility, 16, registry);
    registry.ExecuteInitializations();
    LogMessageSet& set = *holder.Get();

    EXPECT_TRUE(set.insert(LogMessageKey{EngineString("once"), 1, 5}).second);
    EXPECT_FALSE(set.insert(LogMessageKey{EngineString("once"), 1, 5}).second);
    EXPECT_TRUE(set.insert(LogMessageKey{EngineString("once"), 2, 5}).second);
    EXPECT_TRUE(set.insert(LogMessageKey{EngineString("once"), 1, 6}).second);
    EXPECT_TRUE(set.insert(LogMessageKey{EngineString("onc"), 1, 5}).second);
    EXPECT_EQ(set.size(), 4u);
    EXPECT_NE(set.find(LogMessageKey{EngineString("onc"), 1, 5}), set.end());
    EXPECT_EQ(set.find(LogMessageKey{EngineString("on"), 1, 5}), set.end());

    // Ordered by instance, then mode, then text with the shorter first.
    std::vector<std::pair<int, std::string>> order;
    for (const LogMessageKey& key : set)
        order.emplace_back(key.instanceID, std::string(key.message.c_str()) + "/" + std::to_string(key.mode));
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "onc/1"}, {5, "once/1"}, {5, "once/2"}, {6, "once/1"}};
    EXPECT_EQ(order, expected);
    registry.ExecuteCleanup();
}
