#include "Runtime/Pravix/CoroutineRecord.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace coroutinerecorddetail
{
size_t g_LiveRecords = 0;

std::mutex g_HandedMutex;
std::vector<CoroutineRecord*> g_Handed;

// An enumerator waiting for its Dispose, pinned by the record's handle until then.
struct PendingDisposal
{
    ManagedObjectPtr enumerator;
    ManagedGCHandle handle;
    ManagedMethodHandle dispose;
};
std::vector<PendingDisposal> g_PendingDisposals;
bool g_Disposing = false;

// An exception from Dispose is logged like any other from a coroutine.
void InvokeDispose(ManagedObjectPtr enumerator, ManagedMethodHandle dispose)
{
    ManagedInvocation invocation(enumerator, dispose);
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void FreeRecord(CoroutineRecord* record)
{
    delete record;
    g_LiveRecords--;
}
} // namespace coroutinerecorddetail

void CoroutineList::PushFront(CoroutineRecord& record)
{
    record.previous = &m_Head;
    record.next = m_Head.next;
    m_Head.next->previous = &record;
    m_Head.next = &record;
}

CoroutineRecord* CoroutineList::Front() const
{
    return IsEmpty() ? nullptr : static_cast<CoroutineRecord*>(m_Head.next);
}

CoroutineRecord* CoroutineList::Back() const
{
    return IsEmpty() ? nullptr : static_cast<CoroutineRecord*>(m_Head.previous);
}

CoroutineRecord* CoroutineList::Before(const CoroutineRecord* record) const
{
    return record->previous == &m_Head ? nullptr : static_cast<CoroutineRecord*>(record->previous);
}

void CoroutineRecord::Unlink()
{
    previous->next = next;
    next->previous = previous;
    next = nullptr;
    previous = nullptr;
}

CoroutineRecord* CreateCoroutineRecord(ManagedObjectPtr enumerator, ManagedMethodHandle startMethod,
                                       ManagedMethodHandle moveNext, ManagedMethodHandle current,
                                       PravixBehaviour* owner)
{
    auto* record = new CoroutineRecord();
    coroutinerecorddetail::g_LiveRecords++;
    record->enumerator = enumerator;
    record->enumeratorHandle = ManagedGCHandleNew(enumerator);
    record->startMethod = startMethod;
    record->moveNext = moveNext;
    record->current = current;
    record->owner = owner;
    return record;
}

bool ReleaseCoroutine(CoroutineRecord* record)
{
    if (--record->refCount > 0)
        return true;
    record->finished = 1;
    // The waiter's link reference goes with this record, so a waiter never outlives what it waits on
    // with a count nothing would decrement.
    if (CoroutineRecord* waiter = record->waiter)
    {
        record->waiter = nullptr;
        waiter->waited = nullptr;
        ReleaseCoroutine(waiter);
    }
    if (CoroutineRecord* waited = record->waited)
    {
        waited->waiter = nullptr;
        record->waited = nullptr;
    }
    if (record->IsInList())
        record->Unlink();
    if (record->dispose && record->enumerator != nullptr)
        coroutinerecorddetail::g_PendingDisposals.push_back(
            {record->enumerator, record->enumeratorHandle, record->dispose});
    else
        ManagedGCHandleFree(record->enumeratorHandle);
    record->dispose = ManagedMethodHandle();
    record->enumeratorHandle = kInvalidManagedGCHandle;
    record->enumerator = nullptr;
    if (record->heldByManaged != 0)
        return true;
    coroutinerecorddetail::FreeRecord(record);
    return false;
}

bool ReleaseCoroutineFromManaged(CoroutineRecord* record)
{
    if (record == nullptr || record->heldByManaged == 0)
        return true;
    if (record->refCount == 0)
    {
        if (record->IsInList())
            ErrorString("coroutine->IsInList()");
        coroutinerecorddetail::FreeRecord(record);
        return false;
    }
    record->heldByManaged = 0;
    return true;
}

void HandCoroutineReleaseToMainThread(CoroutineRecord* record)
{
    using namespace coroutinerecorddetail;
    if (record == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_HandedMutex);
    g_Handed.push_back(record);
}

void ProcessHandedCoroutineReleases()
{
    using namespace coroutinerecorddetail;
    std::vector<CoroutineRecord*> handed;
    {
        std::lock_guard<std::mutex> lock(g_HandedMutex);
        handed.swap(g_Handed);
    }
    for (CoroutineRecord* record : handed)
        ReleaseCoroutineFromManaged(record);
    // Records that ended outside a stop (never resumed after a failed wait, say) left their frames here.
    DisposeEndedCoroutineFrames();
}

void DisposeCoroutineFrame(CoroutineRecord* record)
{
    const ManagedMethodHandle dispose = record->dispose;
    if (!dispose || record->enumerator == nullptr)
        return;
    record->dispose = ManagedMethodHandle();
    coroutinerecorddetail::InvokeDispose(record->enumerator, dispose);
}

void DisposeEndedCoroutineFrames()
{
    using namespace coroutinerecorddetail;
    if (g_Disposing)
        return;
    g_Disposing = true;
    // A guard may stop further coroutines: their disposals join the queue and run in this same walk.
    for (size_t i = 0; i < g_PendingDisposals.size(); i++)
    {
        const PendingDisposal pending = g_PendingDisposals[i];
        InvokeDispose(pending.enumerator, pending.dispose);
        ManagedGCHandleFree(pending.handle);
    }
    g_PendingDisposals.clear();
    g_Disposing = false;
}

size_t GetLiveCoroutineRecordCount()
{
    return coroutinerecorddetail::g_LiveRecords;
}

ManagedObjectPtr WrapCoroutine(CoroutineRecord* record)
{
    ManagedClassHandle coroutineClass = GetEngineManagedTypeTable().coroutine;
    if (record == nullptr || coroutineClass == nullptr)
        return nullptr;
    ManagedObjectPtr managed = ManagedObjectNew(coroutineClass);
    ManagedObjectSetNativePointer(managed, record);
    record->heldByManaged = 1;
    return managed;
}

CoroutineRecord* CoroutineFromManaged(ManagedObjectPtr coroutine)
{
    return static_cast<CoroutineRecord*>(ManagedObjectGetNativePointer(coroutine));
}
