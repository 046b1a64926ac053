#include "Runtime/Core/Jobs/AtomicQueue.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

AtomicQueue* AtomicQueue::Create()
{
    void* memory = AllocateWithLabel(sizeof(AtomicQueue), alignof(AtomicQueue), kMemThread, 0, __FILE__, __LINE__);
    void* dummyMemory = AllocateWithLabel(sizeof(AtomicQueueNode), 16, kMemThread, 0, __FILE__, __LINE__);
    if (memory == nullptr || dummyMemory == nullptr)
    {
        FreeWithLabel(memory, kMemThread);
        FreeWithLabel(dummyMemory, kMemThread);
        return nullptr;
    }
    AtomicQueueNode* dummy = new (dummyMemory) AtomicQueueNode();
    AtomicQueue* queue = new (memory) AtomicQueue();
    queue->m_Head.Set(dummy, 0);
    queue->m_Tail = dummy;
    return queue;
}

void AtomicQueue::Destroy(AtomicQueue* queue)
{
    if (queue == nullptr)
        return;
    FreeWithLabel(queue->m_Head.ReadPointer(), kMemThread);
    queue->~AtomicQueue();
    FreeWithLabel(queue, kMemThread);
}

void AtomicQueue::EnqueueRange(AtomicQueueNode* first, AtomicQueueNode* last)
{
    last->SetNext(nullptr);
    AtomicQueueNode* previous = __atomic_exchange_n(&m_Tail, last, __ATOMIC_ACQ_REL);
    __atomic_store_n(&previous->link, first, __ATOMIC_RELEASE);
}

AtomicQueueNode* AtomicQueue::Dequeue()
{
    AtomicTaggedPointer::Value head{m_Head.ReadPointer(), m_Head.ReadTag()};
    for (;;)
    {
        AtomicQueueNode* dummy = static_cast<AtomicQueueNode*>(head.pointer);
        AtomicQueueNode* first = static_cast<AtomicQueueNode*>(__atomic_load_n(&dummy->link, __ATOMIC_ACQUIRE));
        if (first == nullptr)
        {
            // The two halves were read apart: only a head that still stands proves the queue empty.
            const AtomicTaggedPointer::Value now{m_Head.ReadPointer(), m_Head.ReadTag()};
            if (now.pointer == head.pointer && now.tag == head.tag)
                return nullptr;
            head = now;
            continue;
        }
        void* payload[3] = {first->GetPayload(0), first->GetPayload(1), first->GetPayload(2)};
        if (m_Head.CompareExchange(head, first, head.tag + 1))
        {
            for (int i = 0; i < 3; i++)
                dummy->SetPayload(i, payload[i]);
            return dummy;
        }
    }
}
