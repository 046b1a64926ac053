#pragma once
#include <cstdint>
#include <vector>

// Hands out view-id batches: the server numbers them and records each one's owner; a client keeps the
// batches the server gave it.
class NetworkViewIDAllocator
{
public:
    void Reset(int32_t batchSize, int32_t minimumAllocatable, int32_t serverPlayer, int32_t clientPlayer);
    // Server: the next batch index, now owned by the player.
    int32_t AllocateBatch(int32_t playerIndex);
    // Client: a batch the server handed us.
    void AddBatch(int32_t batchIndex);

    int32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinimumAllocatable() const { return m_MinimumAllocatable; }
    const std::vector<int32_t>& GetReceivedBatches() const { return m_ReceivedBatches; }

private:
    int32_t m_BatchSize = 50;
    int32_t m_MinimumAllocatable = 100;
    int32_t m_ServerPlayer = 0;
    int32_t m_ClientPlayer = -1;
    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_ReceivedBatches;
};
