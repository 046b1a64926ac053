#include "Runtime/Pravix/CoroutineRecord.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace coroutinerecorddetail
{
size_t g_LiveRecords = 0;

std::mutex g_HandedMutex;
std::vector<CoroutineRecord*> g_Handed;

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
    ManagedGCHandleFree(record->enumeratorHandle);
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
        if (g_Handed.empty())
            return;
        handed.swap(g_Handed);
    }
    for (CoroutineRecord* record : handed)
        ReleaseCoroutineFromManaged(record);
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
