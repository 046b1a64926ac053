#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Animation/Director/PlayableCallbacks.h"
#include "Runtime/Animation/Director/PlayableDestroyQueue.h"
#include "Runtime/Animation/Director/PlayableHandlePool.h"
#include "Runtime/Animation/Director/PlayablePortPool.h"

// The pools every node of the director's graphs draws from, the nodes waiting to be deleted and the
// callbacks of the script playables' classes.
struct PlayablePools
{
    PlayablePools() = default;
    // Queued nodes still hold ports and handle records.
    ~PlayablePools() { destroyQueue.DeleteQueued(); }
    PlayablePools(const PlayablePools&) = delete;
    PlayablePools& operator=(const PlayablePools&) = delete;

    PlayablePortPool ports;
    PlayableHandlePool handles;
    PlayableDestroyQueue destroyQueue;
    PlayableCallbackTable callbacks;
    // Counts connections that brought managed code into a graph, so the director checks where its
    // graphs may run only after one.
    std::atomic<uint32_t> managedConnections{0};
};
