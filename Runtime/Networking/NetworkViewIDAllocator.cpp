#include "Runtime/Networking/NetworkViewIDAllocator.h"

#include <algorithm>
#include <climits>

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
    m_FreeRanges.clear();
}

int32_t NetworkViewIDAllocator::AllocateBatch(int32_t playerIndex)
{
    m_BatchOwners.push_back(playerIndex);
    return static_cast<int32_t>(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddBatch(int32_t batchIndex)
{
    m_ReceivedBatches.push_back(batchIndex);
    AddFreeRange(batchIndex);
}

void NetworkViewIDAllocator::AddFreeRange(int32_t batchIndex)
{
    // The index comes from the server: a batch whose ids do not fit an id gives none.
    const int64_t first = int64_t(batchIndex) * m_BatchSize;
    if (m_BatchSize <= 0 || batchIndex < 0 || first + m_BatchSize > INT32_MAX)
        return;
    // Allocated id 0 is the unassigned id.
    if (first == 0)
        m_FreeRanges.push_back({1, m_BatchSize - 1});
    else
        m_FreeRanges.push_back({int32_t(first), m_BatchSize});
}

bool NetworkViewIDAllocator::AllocateViewID(NetworkViewID& viewID)
{
    while (!m_FreeRanges.empty() && m_FreeRanges.front().count == 0)
        m_FreeRanges.erase(m_FreeRanges.begin());
    if (m_FreeRanges.empty())
        return false;
    FreeRange& range = m_FreeRanges.front();
    viewID = NetworkViewID{0, uint32_t(range.first), kAllocatedViewID};
    ++range.first;
    --range.count;
    return true;
}

int32_t NetworkViewIDAllocator::GetAvailableIDCount() const
{
    int64_t count = 0;
    for (const FreeRange& range : m_FreeRanges)
        count += range.count;
    return int32_t(std::min<int64_t>(count, INT32_MAX));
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
