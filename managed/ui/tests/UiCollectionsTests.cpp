#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/ui/collections/UiIndexedSet.h"
#include "managed/ui/collections/UiIndexedSetSort.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/collections/UiObjectPool.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using NameSet = UiIndexedSet<pravix::Ref<pravix::String>>;

// The set's order, and whether every element sits at the position it records.
std::vector<std::string> Order(NameSet* set)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < set->Count(); i++)
    {
        names.push_back(set->Get(i)->ToUTF8());
        EXPECT_EQ(set->IndexOf(set->Get(i)), i);
    }
    return names;
}

class UiCollectionsTest : public UiTest
{
protected:
    pravix::Ref<pravix::String> a = pravix::Str("A");
    pravix::Ref<pravix::String> b = pravix::Str("B");
    pravix::Ref<pravix::String> c = pravix::Str("C");
};

TEST_F(UiCollectionsTest, RemovalMovesTheLastElementIntoTheGapAndKeepsPositionsTrue)
{
    auto* set = pravix::NewObject<NameSet>();
    set->Add(a);
    set->Add(b);
    set->Add(c);
    EXPECT_TRUE(set->Remove(a));
    EXPECT_EQ(Order(set), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(set->IndexOf(a), -1);
    EXPECT_FALSE(set->Remove(a));
    EXPECT_FALSE(set->AddUnique(b));
    EXPECT_TRUE(set->AddUnique(a));
    EXPECT_EQ(Order(set), (std::vector<std::string>{"C", "B", "A"}));

    set->Sort([](const pravix::Ref<pravix::String>& l, const pravix::Ref<pravix::String>& r)
              { return pravix::String::Compare(l, r); });
    EXPECT_EQ(Order(set), (std::vector<std::string>{"A", "B", "C"}));

    set->Set(1, pravix::Str("D"));
    EXPECT_EQ(Order(set), (std::vector<std::string>{"A", "D", "C"}));
    EXPECT_FALSE(set->Contains(b));

    set->Remove(c);
    set->Remove(pravix::Str("D"));
    set->Remove(a);
    EXPECT_EQ(set->Count(), 0);
    EXPECT_FALSE(set->Contains(a));
}

TEST_F(UiCollectionsTest, InsertingAtAPositionIsRefused)
{
    auto* set = pravix::NewObject<NameSet>();
    EXPECT_THROW(set->Insert(0, a), pravix::NotSupportedException*);
    EXPECT_EQ(set->Count(), 0);
}

TEST_F(UiCollectionsTest, APoolHandsBackWhatWasReturnedAndRefusesItTwice)
{
    using Pool = UiObjectPool<pravix::List<int32_t>>;
    auto* pool = pravix::NewObject<Pool>(nullptr, nullptr);
    pravix::List<int32_t>* first = pool->Get();
    EXPECT_EQ(pool->GetCountAll(), 1);
    pool->Release(first);
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->GetCountAll(), 1);

    ExpectLoggedLine("Internal error. Trying to destroy object that is already released to pool.");
    LogCapture log;
    pool->Release(first);
    pool->Release(first);
    EXPECT_EQ(log.Count("already released"), 1);
    // Stacked once only, so two takes give two lists.
    pravix::List<int32_t>* again = pool->Get();
    EXPECT_NE(pool->Get(), again);
}

TEST_F(UiCollectionsTest, AListTakenAfterAnotherUserReturnedItIsEmpty)
{
    pravix::List<int32_t>* used = UiListPool<int32_t>::Get();
    used->Add(7);
    UiListPool<int32_t>::Release(used);
    pravix::List<int32_t>* next = UiListPool<int32_t>::Get();
    EXPECT_EQ(next, used);
    EXPECT_EQ(next->Count(), 0);
    UiListPool<int32_t>::Release(next);
}
} // namespace
} // namespace TessalyEngine::UI::testing
