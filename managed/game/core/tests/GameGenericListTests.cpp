#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/core/tests/GameCoreTestWorld.h"

namespace Game
{
namespace
{
using pravix::Ref;
using pravix::String;
using TessalyEngine::Vector3;

// Four distinct values of each element type; the literals live for the whole run.
template <class T> std::vector<T> Samples();
template <> std::vector<int32_t> Samples()
{
    return {7, -3, 0, 42};
}
template <> std::vector<float> Samples()
{
    return {1.5f, std::numeric_limits<float>::quiet_NaN(), -0.25f, 9.0f};
}
template <> std::vector<Ref<String>> Samples()
{
    return {pravix::Literal<"north">(), pravix::Literal<"south">(), pravix::Literal<"east">(),
            pravix::Literal<"west">()};
}
template <> std::vector<Vector3> Samples()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {Vector3(1, 2, 3), Vector3(nan, 0, 1), Vector3(0, 0, 0), Vector3(-1, 5, 2)};
}

template <class T> bool Same(const T& a, const T& b)
{
    return GameGenericListEquality<T>::Equal(a, b);
}
template <> bool Same(const Ref<String>& a, const Ref<String>& b)
{
    return a.Get() == b.Get();
}

enum class Op
{
    kAdd,
    kInsertAt,
    kRemove,
    kRemoveAt,
    kPopLast,
    kClear,
    kIndexOf
};

struct Step
{
    Op op;
    int32_t index; // an index, or which sample
    int32_t sample;
};

// Runs the steps on the list and on a vector that does what the list's users expect, comparing every result
// and the elements in use after each step.
template <class T> void RunAgainstModel(const std::vector<Step>& steps)
{
    const std::vector<T> samples = Samples<T>();
    auto list = pravix::New<GameGenericList<T>>();
    std::vector<T> model;
    for (size_t n = 0; n < steps.size(); n++)
    {
        const Step& s = steps[n];
        const T value = samples[static_cast<size_t>(s.sample)];
        const int32_t countBefore = list->count;
        switch (s.op)
        {
        case Op::kAdd:
            list->Add(value);
            model.push_back(value);
            break;
        case Op::kInsertAt:
            list->InsertAt(s.index, value);
            if (s.index < 0 || s.index >= static_cast<int32_t>(model.size()))
                model.push_back(value);
            else
                model.insert(model.begin() + s.index, value);
            break;
        case Op::kRemove:
        {
            auto found = std::find_if(model.begin(), model.end(), [&](const T& e) { return Same(e, value); });
            EXPECT_EQ(list->Remove(value), found != model.end()) << "step " << n;
            if (found != model.end())
                model.erase(found);
            break;
        }
        case Op::kRemoveAt:
            list->RemoveAt(s.index);
            if (s.index >= 0 && s.index < static_cast<int32_t>(model.size()))
                model.erase(model.begin() + s.index);
            break;
        case Op::kPopLast:
        {
            const T popped = list->PopLast();
            if (model.empty())
            {
                EXPECT_TRUE(Same(popped, T{})) << "step " << n;
            }
            else
            {
                EXPECT_TRUE(Same(popped, model.back())) << "step " << n;
                model.pop_back();
            }
            break;
        }
        case Op::kClear:
            list->Clear();
            model.clear();
            break;
        case Op::kIndexOf:
        {
            auto found = std::find_if(model.begin(), model.end(), [&](const T& e) { return Same(e, value); });
            const int32_t expected = found == model.end() ? -1 : static_cast<int32_t>(found - model.begin());
            EXPECT_EQ(list->IndexOf(value), expected) << "step " << n;
            EXPECT_EQ(list->Contains(value), expected >= 0) << "step " << n;
            break;
        }
        }
        ASSERT_EQ(list->count, static_cast<int32_t>(model.size())) << "step " << n;
        for (int32_t i = 0; i < list->count; i++)
            ASSERT_TRUE(Same(list->items->Data()[i], model[static_cast<size_t>(i)])) << "step " << n << " slot " << i;
        // A removal resets the slot it vacates, so the store keeps no reference the list let go of.
        if (list->items && s.op != Op::kClear && list->count < list->items->Length() && countBefore > list->count)
        {
            ASSERT_TRUE(Same(list->items->Data()[list->count], T{})) << "step " << n << " vacated slot keeps a value";
        }
    }
}

const std::vector<std::vector<Step>> kSequences = {
    // appends, a search for each sample (NaN included), removals from the front, middle and end
    {{Op::kAdd, 0, 0},
     {Op::kAdd, 0, 1},
     {Op::kAdd, 0, 2},
     {Op::kIndexOf, 0, 1},
     {Op::kIndexOf, 0, 3},
     {Op::kRemoveAt, 1, 0},
     {Op::kRemoveAt, 5, 0},
     {Op::kRemoveAt, -1, 0},
     {Op::kRemove, 0, 3},
     {Op::kRemove, 0, 0},
     {Op::kPopLast, 0, 0},
     {Op::kPopLast, 0, 0},
     {Op::kIndexOf, 0, 2}},
    // inserts at the front, the middle, past the end and before the start
    {{Op::kInsertAt, 0, 0},
     {Op::kInsertAt, 0, 1},
     {Op::kInsertAt, 1, 2},
     {Op::kInsertAt, 9, 3},
     {Op::kInsertAt, -4, 0},
     {Op::kIndexOf, 0, 0},
     {Op::kRemove, 0, 0},
     {Op::kIndexOf, 0, 0}},
    // a clear and a refill keep the search honest about stale slots
    {{Op::kAdd, 0, 3},
     {Op::kAdd, 0, 1},
     {Op::kClear, 0, 0},
     {Op::kIndexOf, 0, 3},
     {Op::kAdd, 0, 2},
     {Op::kIndexOf, 0, 1},
     {Op::kPopLast, 0, 0},
     {Op::kPopLast, 0, 0},
     {Op::kRemove, 0, 2}},
};

template <class T> class GameGenericListModelTest : public GameCoreTest
{
};
using ElementTypes = ::testing::Types<int32_t, float, Ref<String>, Vector3>;
TYPED_TEST_SUITE(GameGenericListModelTest, ElementTypes);

TYPED_TEST(GameGenericListModelTest, OperationSequencesMatchTheModel)
{
    for (size_t i = 0; i < kSequences.size(); i++)
    {
        SCOPED_TRACE(i);
        RunAgainstModel<TypeParam>(kSequences[i]);
    }
}

TYPED_TEST(GameGenericListModelTest, StoreDoublesFromThirtyTwoAndToArrayTrims)
{
    const TypeParam value = Samples<TypeParam>()[0];
    auto list = pravix::New<GameGenericList<TypeParam>>();
    EXPECT_FALSE(list->items);
    list->Add(value);
    EXPECT_EQ(list->items->Length(), 32);
    for (int i = 1; i < 33; i++)
        list->Add(value);
    EXPECT_EQ(list->items->Length(), 64);

    list->ReleaseStorage();
    EXPECT_FALSE(list->items);
    for (int i = 0; i < 5; i++)
        list->Add(value);
    Ref<pravix::Array<TypeParam>> shared = list->ToArray();
    EXPECT_EQ(shared.Get(), list->items.Get());
    EXPECT_EQ(shared->Length(), 5);
    list->Add(value);
    EXPECT_EQ(list->items->Length(), 32);
    EXPECT_EQ(shared->Length(), 5);

    list->Clear();
    EXPECT_FALSE(list->ToArray());
    EXPECT_FALSE(list->items);
}

TEST_F(GameCoreTest, TrimmedStoresGrowToTheLargerOfDoubleAndThirtyTwo)
{
    for (auto [trimmed, grown] : {std::pair{10, 32}, std::pair{40, 80}})
    {
        auto list = pravix::New<GameGenericList<int32_t>>();
        for (int i = 0; i < trimmed; i++)
            list->Add(i);
        list->ToArray();
        ASSERT_EQ(list->items->Length(), trimmed);
        list->Add(-1);
        EXPECT_EQ(list->items->Length(), grown);
        for (int i = 0; i < trimmed; i++)
            ASSERT_EQ(list->items->Data()[i], i);
    }
}

TEST_F(GameCoreTest, OutOfRangeInsertIntoAFullListGrowsOnceAndAppends)
{
    auto list = pravix::New<GameGenericList<int32_t>>();
    for (int i = 0; i < 32; i++)
        list->Add(i);
    list->InsertAt(100, 99);
    EXPECT_EQ(list->items->Length(), 64);
    EXPECT_EQ(list->count, 33);
    EXPECT_EQ(list->items->Data()[32], 99);
}

TEST_F(GameCoreTest, GetAtAndSetAtCheckTheCapacityNotTheCount)
{
    auto list = pravix::New<GameGenericList<int32_t>>();
    EXPECT_THROW(list->GetAt(0), pravix::NullReferenceException*);
    EXPECT_THROW(list->SetAt(0, 1), pravix::NullReferenceException*);
    list->Add(5);
    list->Add(6);
    list->Clear();
    EXPECT_EQ(list->GetAt(1), 6); // stale slot
    EXPECT_EQ(list->GetAt(31), 0);
    list->SetAt(31, 8);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->GetAt(31), 8);
    EXPECT_THROW(list->GetAt(32), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(list->GetAt(-1), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(list->SetAt(32, 1), pravix::IndexOutOfRangeException*);
}

TEST_F(GameCoreTest, RemoveIsNullSafeWhereSearchAsksTheElement)
{
    auto list = pravix::New<GameGenericList<Ref<String>>>();
    list->Add(nullptr);
    list->Add(String::FromUTF8("kept"));
    EXPECT_TRUE(list->Remove(nullptr));
    EXPECT_EQ(list->count, 1);
    // A different instance with the same text is equal by the string's own test.
    EXPECT_EQ(list->IndexOf(String::FromUTF8("kept")), 0);
    EXPECT_FALSE(list->Remove(nullptr));
}

TEST_F(GameCoreTest, SortAscendsStablyAndNeverComparesBelowTwoElements)
{
    static int s_Calls;
    s_Calls = 0;
    auto byKey = GameGenericListComparison<int32_t>::Create(
        [](int32_t left, int32_t right)
        {
            s_Calls++;
            return (left / 10) - (right / 10);
        });
    auto list = pravix::New<GameGenericList<int32_t>>();
    list->Sort(byKey);
    list->Add(50);
    list->Sort(byKey);
    list->Sort(nullptr);
    EXPECT_EQ(s_Calls, 0);

    // Tens are keys, units record the original order.
    const std::vector<int32_t> input = {31, 10, 52, 32, 11, 0, 53, 33, 12, 1};
    for (int32_t v : input)
        list->Add(v);
    list->Sort(byKey);
    std::vector<int32_t> expected = {50};
    expected.insert(expected.end(), input.begin(), input.end());
    std::stable_sort(expected.begin(), expected.end(), [](int32_t a, int32_t b) { return a / 10 < b / 10; });
    EXPECT_EQ(std::vector<int32_t>(list->items->Data(), list->items->Data() + list->count), expected);
    EXPECT_THROW(list->Sort(nullptr), pravix::NullReferenceException*);

    auto never = GameGenericListComparison<int32_t>::Create([](int32_t, int32_t) { return 0; });
    auto unsorted = pravix::New<GameGenericList<int32_t>>();
    for (int32_t v : {3, 1, 2})
        unsorted->Add(v);
    unsorted->Sort(never);
    EXPECT_EQ(unsorted->items->Data()[0], 3);
    EXPECT_EQ(unsorted->items->Data()[2], 2);
}

TEST_F(GameCoreTest, EnumeratorYieldsInOrderSeesAppendsAndStaysFinished)
{
    auto list = pravix::New<GameGenericList<Ref<String>>>();
    for (Ref<String> s : Samples<Ref<String>>())
        list->Add(s);
    list->RemoveAt(3);
    auto walk = list->Enumerate();
    std::vector<String*> seen;
    while (walk->MoveNext())
    {
        seen.push_back(walk->Current().Get());
        EXPECT_EQ(walk->GetCurrent(), walk->Current().Get());
        if (seen.size() == 1)
            list->Add(pravix::Literal<"late">());
    }
    EXPECT_EQ(seen, (std::vector<String*>{pravix::Literal<"north">(), pravix::Literal<"south">(),
                                          pravix::Literal<"east">(), pravix::Literal<"late">()}));
    EXPECT_FALSE(walk->MoveNext());
    list->Add(pravix::Literal<"later">());
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_THROW(walk->Reset(), pravix::NotSupportedException*);

    auto disposed = list->Enumerate();
    EXPECT_TRUE(disposed->MoveNext());
    disposed->Dispose();
    EXPECT_FALSE(disposed->MoveNext());

    EXPECT_FALSE(pravix::New<GameGenericList<int32_t>>()->Enumerate()->MoveNext());
}

TEST_F(GameCoreTest, RefillingAndSortingAllocateNothing)
{
    auto list = pravix::New<GameGenericList<float>>();
    auto ascending = GameGenericListComparison<float>::Create([](float left, float right)
                                                              { return left < right ? -1 : (left > right ? 1 : 0); });
    for (int i = 0; i < 100; i++)
        list->Add(static_cast<float>(100 - i));
    const uint64_t before = pravix::ThreadAllocationCount();
    list->Clear();
    for (int i = 0; i < 100; i++)
        list->Add(static_cast<float>((i * 37) % 100));
    list->Sort(ascending);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
    EXPECT_TRUE(std::is_sorted(list->items->Data(), list->items->Data() + list->count));
}
} // namespace
} // namespace Game
