#include <gtest/gtest.h>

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
    return CreateCoroutineRecord(Idle().Get(), ManagedMethodHandle(), ManagedMethodHandle(), ManagedMethodHandle(), nullptr);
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
    ReleaseCoroutineFromManaged(TakeFromManaged(wrapper));
    EXPECT_FALSE(log.Contains("coroutine->IsInList()"));

    // Managed side first: the native side's last release frees it.
    record = NewRecord();
    wrapper = WrapCoroutine(record);
    ReleaseCoroutineFromManaged(TakeFromManaged(wrapper));
    EXPECT_EQ(0, record->heldByManaged.load());
    EXPECT_FALSE(ReleaseCoroutine(record));

    // A record that was never wrapped is not the finalizer's to free.
    record = NewRecord();
    ReleaseCoroutineFromManaged(record);
    EXPECT_FALSE(ReleaseCoroutine(record));
}

// A record freed twice, or a count raced, is what the AddressSanitizer and ThreadSanitizer runs of this
// test report; in a plain run it must simply finish.
TEST(CoroutineRecord, ReleasesRacingTheFinalizerThreadFreeEachRecordOnce)
{
    fakeengine::ScopedEngineImages images;
    std::vector<CoroutineRecord*> records;
    std::vector<CoroutineRecord*> fromManaged;
    for (int i = 0; i < 256; i++)
    {
        records.push_back(NewRecord());
        fromManaged.push_back(TakeFromManaged(WrapCoroutine(records.back())));
    }
    std::thread finalizer([&fromManaged] {
        for (CoroutineRecord* record : fromManaged)
            ReleaseCoroutineFromManaged(record);
    });
    for (CoroutineRecord* record : records)
        ReleaseCoroutine(record);
    finalizer.join();
}
}
