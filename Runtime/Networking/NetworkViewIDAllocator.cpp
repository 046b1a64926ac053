#include "Runtime/Networking/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Reset(int32_t batchSize, int32_t minimumAllocatable, int32_t serverPlayer,
                                   int32_t ownPlayer)
{
    m_BatchSize = batchSize;
    m_MinimumAllocatable = minimumAllocatable;
    m_ServerPlayer = serverPlayer;
    m_OwnPlayer = ownPlayer;
    m_PendingRequests = 0;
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

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.m_Type == kSceneViewID)
        return m_ServerPlayer;
    const uint32_t batch = m_BatchSize > 0 ? viewID.m_ID / uint32_t(m_BatchSize) : 0;
    if (m_ReceivedBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    bool own = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), int32_t(batch)) != m_ReceivedBatches.end();
    return own ? m_OwnPlayer : m_ServerPlayer;
}
