#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Networking/NetworkViewID.h"

// The view-id batches: the server hands them out and records each one's owner; a client keeps the batches
// the server gave it. Batch b covers the allocated ids b × size to
// (b + 1) × size − 1.
class NetworkViewIDAllocator
{
public:
    void Reset(int32_t batchSize, int32_t minimumAllocatable, int32_t serverPlayer, int32_t ownPlayer);
    // Server: the next batch index, now owned by the player.
    int32_t AllocateBatch(int32_t playerIndex);
    // Client: a batch the server handed us.
    void AddBatch(int32_t batchIndex);
    // Ids we may hand out from a batch of our own, without counting it as received (the server's).
    void AddFreeRange(int32_t batchIndex);
    // The next free allocated id, or false when none is left.
    bool AllocateViewID(NetworkViewID& viewID);
    int32_t GetAvailableIDCount() const;
    // The player a view id belongs to: the server for scene ids; for allocated ids the batch's owner on the
    // server (-1 beyond the batches handed out), ourselves or the server on a client.
    int32_t FindOwner(const NetworkViewID& viewID) const;

    void RequestSent() { ++m_PendingRequests; }
    void RequestAnswered() { --m_PendingRequests; }
    int32_t GetPendingRequests() const { return m_PendingRequests; }
    int32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinimumAllocatable() const { return m_MinimumAllocatable; }
    const std::vector<int32_t>& GetReceivedBatches() const { return m_ReceivedBatches; }

private:
    int32_t m_BatchSize = 50;
    int32_t m_MinimumAllocatable = 100;
    int32_t m_ServerPlayer = 0;
    int32_t m_OwnPlayer = -1;
    int32_t m_PendingRequests = 0;
    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_ReceivedBatches;
    struct FreeRange
    {
        int32_t first;
        int32_t count;
    };
    std::vector<FreeRange> m_FreeRanges;
};
