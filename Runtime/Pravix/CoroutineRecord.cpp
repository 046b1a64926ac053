#include "Runtime/Pravix/CoroutineRecord.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace coroutinerecorddetail
{
enum ManagedHold : int32_t
{
    kNotHeld = 0,
    kHeld = 1,
    kHeldAfterTakenApart = 2,
};
}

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
    using namespace coroutinerecorddetail;
    if (record->refCount.fetch_sub(1, std::memory_order_acq_rel) > 1)
        return true;
    record->finished = 1;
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
    // One atomic step decides which side frees: the finalizer may be letting go at this very moment.
    int32_t hold = kHeld;
    if (record->heldByManaged.compare_exchange_strong(hold, kHeldAfterTakenApart, std::memory_order_acq_rel))
        return true;
    delete record;
    return false;
}

bool ReleaseCoroutineFromManaged(CoroutineRecord* record)
{
    using namespace coroutinerecorddetail;
    if (record == nullptr)
        return true;
    // Still running natively: its last release sees the hold gone and frees it.
    if (record->heldByManaged.exchange(kNotHeld, std::memory_order_acq_rel) != kHeldAfterTakenApart)
        return true;
    if (record->IsInList())
        ErrorString("coroutine->IsInList()");
    delete record;
    return false;
}

ManagedObjectPtr WrapCoroutine(CoroutineRecord* record)
{
    ManagedClassHandle coroutineClass = GetEngineManagedTypeTable().coroutine;
    if (record == nullptr || coroutineClass == nullptr)
        return nullptr;
    ManagedObjectPtr managed = ManagedObjectNew(coroutineClass);
    ManagedObjectSetNativePointer(managed, record);
    record->heldByManaged.store(coroutinerecorddetail::kHeld, std::memory_order_release);
    return managed;
}

CoroutineRecord* CoroutineFromManaged(ManagedObjectPtr coroutine)
{
    return static_cast<CoroutineRecord*>(ManagedObjectGetNativePointer(coroutine));
}
