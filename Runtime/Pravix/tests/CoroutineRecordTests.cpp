#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/tests/FakeEngineAssembly.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
pravix::Routine Idle()
{
    co_yield nullptr;
}

CoroutineRecord* NewRecord()
{
    return CreateCoroutineRecord(Idle().Get(), ManagedMethodHandle(), ManagedMethodHandle(), ManagedMethodHandle(),
                                 nullptr);
}

// What the managed object's finalizer is handed; the object forgets the record, so its own
// finalization later finds nothing to release.
CoroutineRecord* TakeFromManaged(ManagedObjectPtr wrapper)
{
    CoroutineRecord* record = CoroutineFromManaged(wrapper);
    ManagedObjectSetNativePointer(wrapper, nullptr);
    return record;
}

TEST(CoroutineRecord, TheLastReleaseTakesItApartAndLeavesItsList)
{
    CoroutineList list;
    CoroutineRecord* older = NewRecord();
    CoroutineRecord* newer = NewRecord();
    list.PushFront(*older);
    list.PushFront(*newer);
    EXPECT_EQ(newer, list.Front());
    EXPECT_EQ(older, list.Back());
    EXPECT_NE(kInvalidManagedGCHandle, older->enumeratorHandle);

    older->AddReference();
    EXPECT_TRUE(ReleaseCoroutine(older));
    EXPECT_TRUE(older->IsInList());
    EXPECT_FALSE(ReleaseCoroutine(older));
    EXPECT_EQ(newer, list.Back());
    EXPECT_FALSE(ReleaseCoroutine(newer));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CoroutineRecord, AWaiterLinkHoldsAReferenceOnTheWaiter)
{
    CoroutineRecord* waiter = NewRecord();
    CoroutineRecord* child = NewRecord();
    waiter->AddReference();
    child->waiter = waiter;
    waiter->waited = child;

    EXPECT_FALSE(ReleaseCoroutine(child));
    EXPECT_EQ(nullptr, waiter->waited);
    EXPECT_EQ(1, waiter->refCount.load());
    EXPECT_FALSE(ReleaseCoroutine(waiter));
}

TEST(CoroutineRecord, AWrappedRecordIsFreedByTheSideThatLetsGoLast)
{
    fakeengine::ScopedEngineImages images;
    EXPECT_EQ(nullptr, WrapCoroutine(nullptr));

    // Native side first: the record is taken apart but kept for the managed object.
    CoroutineList list;
    CoroutineRecord* record = NewRecord();
    list.PushFront(*record);
    ManagedObjectPtr wrapper = WrapCoroutine(record);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(record, CoroutineFromManaged(wrapper));
    EXPECT_TRUE(ReleaseCoroutine(record));
    EXPECT_EQ(1, record->finished);
    EXPECT_TRUE(list.IsEmpty());
    LogCapture log;
    EXPECT_FALSE(ReleaseCoroutineFromManaged(TakeFromManaged(wrapper)));
    EXPECT_FALSE(log.Contains("coroutine->IsInList()"));

    // Managed side first: the native side's last release frees it.
    record = NewRecord();
    wrapper = WrapCoroutine(record);
    EXPECT_TRUE(ReleaseCoroutineFromManaged(TakeFromManaged(wrapper)));
    EXPECT_EQ(0, record->heldByManaged.load());
    EXPECT_FALSE(ReleaseCoroutine(record));

    // A record that was never wrapped is not the finalizer's to free.
    record = NewRecord();
    EXPECT_TRUE(ReleaseCoroutineFromManaged(record));
    EXPECT_FALSE(ReleaseCoroutine(record));
}

// Each record is freed by exactly one side, whichever lets go last; a count raced shows as a record
// freed by both or by neither.
TEST(CoroutineRecord, ReleasesRacingTheFinalizerThreadFreeEachRecordOnce)
{
    fakeengine::ScopedEngineImages images;
    constexpr int kRecords = 4096;
    std::vector<CoroutineRecord*> records;
    std::vector<CoroutineRecord*> fromManaged;
    for (int i = 0; i < kRecords; i++)
    {
        records.push_back(NewRecord());
        fromManaged.push_back(TakeFromManaged(WrapCoroutine(records.back())));
    }
    std::vector<char> freedNatively(kRecords, 0);
    std::vector<char> freedByFinalizer(kRecords, 0);
    // In step, the finalizer starting a little later each time, so that over the records its release
    // meets the native one's at every point of the native side's work.
    std::barrier step(2);
    std::thread finalizer(
        [&]
        {
            for (int i = 0; i < kRecords; i++)
            {
                step.arrive_and_wait();
                for (int delay = 0; delay < i % 512; delay++)
                    std::atomic_signal_fence(std::memory_order_seq_cst);
                freedByFinalizer[i] = !ReleaseCoroutineFromManaged(fromManaged[i]);
            }
        });
    for (int i = 0; i < kRecords; i++)
    {
        step.arrive_and_wait();
        freedNatively[i] = !ReleaseCoroutine(records[i]);
    }
    finalizer.join();

    int freedTwice = 0;
    int leaked = 0;
    for (int i = 0; i < kRecords; i++)
    {
        freedTwice += freedNatively[i] && freedByFinalizer[i] ? 1 : 0;
        leaked += !freedNatively[i] && !freedByFinalizer[i] ? 1 : 0;
    }
    EXPECT_EQ(0, freedTwice);
    EXPECT_EQ(0, leaked);
}
} // namespace
