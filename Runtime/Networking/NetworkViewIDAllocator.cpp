#include "Runtime/Networking/NetworkViewIDAllocator.h"

void NetworkViewIDAllocator::Reset(int32_t batchSize, int32_t minimumAllocatable, int32_t serverPlayer,
                                   int32_t clientPlayer)
{
    m_BatchSize = batchSize;
    m_MinimumAllocatable = minimumAllocatable;
    m_ServerPlayer = serverPlayer;
    m_ClientPlayer = clientPlayer;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
}

int32_t NetworkViewIDAllocator::AllocateBatch(int32_t playerIndex)
{
    m_BatchOwners.push_back(playerIndex);
    return static_cast<int32_t>(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddBatch(int32_t batchIndex)
{
    m_ReceivedBatches.push_back(batchIndex);
}
