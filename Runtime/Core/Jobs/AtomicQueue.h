#pragma once
#include "Runtime/Core/Jobs/AtomicTaggedPointer.h"

// A queue node: the link and three payload words. Payload words are read by a dequeue that may lose
// its race while another thread rewrites them, so they are only touched atomically.
struct AtomicQueueNode : AtomicNode
{
    void* payload[3];

    void* GetPayload(int index) const { return __atomic_load_n(&payload[index], __ATOMIC_RELAXED); }
    void SetPayload(int index, void* value) { __atomic_store_n(&payload[index], value, __ATOMIC_RELAXED); }
};

// A lock-free queue for any number of producers and consumers. It always holds one dummy node, the
// head; its successor is the first element. Dequeue hands back the old dummy carrying the element's
// payload, and the element's own node stays behind as the new dummy: callers never get back the node
// they enqueued, only its payload. Nodes must outlive the queue's use, as with AtomicStack.
class AtomicQueue
{
public:
    // Allocates the header and the first dummy under the "Thread" label.
    static AtomicQueue* Create();
    // Frees the current dummy and the header; nodes still queued stay with their owners.
    static void Destroy(AtomicQueue* queue);

    bool IsEmpty() const { return m_Head.ReadPointer()->Next() == nullptr; }

    void Enqueue(AtomicQueueNode* node) { EnqueueRange(node, node); }
    // Appends a chain already linked from first to last.
    void EnqueueRange(AtomicQueueNode* first, AtomicQueueNode* last);
    // Null when empty.
    AtomicQueueNode* Dequeue();

private:
    AtomicTaggedPointer m_Head;
    AtomicQueueNode* m_Tail = nullptr;
};
