#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Thread.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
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
    EXPECT_EQ(1, waiter->refCount);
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
    EXPECT_EQ(0, record->heldByManaged);
    EXPECT_FALSE(ReleaseCoroutine(record));

    // A record that was never wrapped is not the finalizer's to free.
    record = NewRecord();
    EXPECT_TRUE(ReleaseCoroutineFromManaged(record));
    EXPECT_FALSE(ReleaseCoroutine(record));
}

// The finalizer thread only queues: a record is freed on the main thread, once, by whichever side let
// go last, whether the collector finalizes its managed object before or after the native side is done.
TEST(CoroutineRecord, FinalizedCoroutineObjectsHandTheirReleaseToTheMainThread)
{
    fakeengine::ScopedEngineImages images;
    const size_t liveBefore = GetLiveCoroutineRecordCount();
    constexpr int kRecords = 512;
    std::vector<CoroutineRecord*> records;
    // Wrapped on a thread of its own stack frame, so no wrapper stays reachable from this one.
    std::thread(
        [&]
        {
            pravix::Thread* thread = pravix::AttachThread();
            for (int i = 0; i < kRecords; i++)
            {
                records.push_back(NewRecord());
                WrapCoroutine(records.back());
            }
            pravix::DetachThread(thread);
        })
        .join();
    // Half the records finish natively before the collection, half after.
    for (int i = 0; i < kRecords; i += 2)
        EXPECT_TRUE(ReleaseCoroutine(records[i]));
    for (int attempt = 0; attempt < 4; attempt++)
    {
        ManagedGCCollect();
        pravix::WaitForPendingFinalizers();
    }
    EXPECT_EQ(liveBefore + kRecords, GetLiveCoroutineRecordCount()) << "nothing is freed off the main thread";
    ProcessHandedCoroutineReleases();
    for (int i = 1; i < kRecords; i += 2)
        EXPECT_FALSE(ReleaseCoroutine(records[i]));
    // The collector is conservative: a word that looks like a pointer (where it falls depends on the process's
    // layout) may keep a wrapper alive through every collection, and with it its record. Every other record is
    // freed, here on this thread, once.
    EXPECT_LE(GetLiveCoroutineRecordCount(), liveBefore + kRecords / 100);
}
} // namespace
