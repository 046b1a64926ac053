#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class PravixBehaviour;

// Links of a circular doubly linked list; a record's links are null while it is in no list.
struct CoroutineListNode
{
    CoroutineListNode* next = nullptr;
    CoroutineListNode* previous = nullptr;
};

struct CoroutineRecord;

// A behaviour's running coroutines, newest at the front; empty when the head points to itself.
class CoroutineList
{
public:
    CoroutineList() { m_Head.next = m_Head.previous = &m_Head; }
    CoroutineList(const CoroutineList&) = delete;
    CoroutineList& operator=(const CoroutineList&) = delete;

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    void PushFront(CoroutineRecord& record);
    // Null when empty.
    CoroutineRecord* Front() const;
    CoroutineRecord* Back() const;
    // The next newer record; null at the front.
    CoroutineRecord* Before(const CoroutineRecord* record) const;

private:
    CoroutineListNode m_Head;
};

// One running coroutine: its managed enumerator (kept alive by a pinned handle), the enumerator's
// MoveNext and Current, and its owner. Every pending continuation holds one reference; the last
// release takes the record apart. A managed Coroutine object may point at the record too: the record
// is then freed by whichever side lets go of it last. Main thread only: the managed object's
// finalizer hands its release over to the main thread, so the counts are plain integers.
struct CoroutineRecord : CoroutineListNode
{
    ManagedObjectPtr enumerator = nullptr;
    ManagedGCHandle enumeratorHandle = kInvalidManagedGCHandle;
    ManagedMethodHandle startMethod; // null when started from an enumerator
    ManagedMethodHandle moveNext;
    ManagedMethodHandle current;
    // The enumerator's Dispose, while its iterator may still hold a suspended frame; null otherwise.
    ManagedMethodHandle dispose;
    PravixBehaviour* owner = nullptr; // null once stopped
    int32_t refCount = 1;
    // 1 while a managed Coroutine object points at the record.
    int32_t heldByManaged = 0;
    uint8_t finished = 0;
    CoroutineRecord* waiter = nullptr; // its link holds a reference on the waiter
    CoroutineRecord* waited = nullptr;
    uint8_t nested = 0;

    bool IsInList() const { return next != nullptr; }
    void AddReference() { refCount++; }
    void Unlink();
};

// A record with one reference, its enumerator pinned, in no list.
CoroutineRecord* CreateCoroutineRecord(ManagedObjectPtr enumerator, ManagedMethodHandle startMethod,
                                       ManagedMethodHandle moveNext, ManagedMethodHandle current,
                                       PravixBehaviour* owner);
// Drops one reference. The last one marks the record finished, releases its waiter, clears the link of
// the record it waited for, leaves its owner's list and unpins the enumerator; the record is then freed
// unless a managed Coroutine object still points at it. False when the record was freed.
bool ReleaseCoroutine(CoroutineRecord* record);
// Disposes the enumerator of a stopped record now, once; the caller holds a reference across it, since
// the frame's guards run script code. From inside the coroutine's own step the frame goes when it yields.
void DisposeCoroutineFrame(CoroutineRecord* record);
// A record taken apart before its iterator ended leaves the enumerator's Dispose queued, so the
// suspended frame goes (its scope guards run once) even when nothing will resume it. The queue runs
// here rather than inside the release, which may sit in the middle of a walk over the delayed calls
// that a guard's own code could change. Main thread; a call from inside a disposal returns at once.
void DisposeEndedCoroutineFrames();
// The managed Coroutine object let go: frees a record already taken apart, or leaves freeing it to
// the record's last release. False when it freed the record. Main thread.
bool ReleaseCoroutineFromManaged(CoroutineRecord* record);
// The managed Coroutine object's finalizer, on the "GC Finalizer" thread: queues the release for the
// main thread, which alone touches records.
void HandCoroutineReleaseToMainThread(CoroutineRecord* record);
// Runs the queued releases; the main thread calls it wherever coroutines start or resume.
void ProcessHandedCoroutineReleases();
// Records allocated and not yet freed.
size_t GetLiveCoroutineRecordCount();
// A new managed Coroutine object pointing at the record; null for null or without the managed class.
ManagedObjectPtr WrapCoroutine(CoroutineRecord* record);
CoroutineRecord* CoroutineFromManaged(ManagedObjectPtr coroutine);
