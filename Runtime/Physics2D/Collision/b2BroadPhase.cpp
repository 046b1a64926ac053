#include "Runtime/Physics2D/Collision/b2BroadPhase.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Physics2D/Common/b2RawMemory.h"

namespace
{
template <class T> void DoubleBuffer(T*& buffer, int32_t& capacity, int used)
{
    T* old = buffer;
    capacity *= 2;
    buffer = static_cast<T*>(b2AllocateRaw(capacity * sizeof(T)));
    std::memcpy(buffer, old, used * sizeof(T));
    b2FreeRaw(old);
}
} // namespace

b2BroadPhase::b2BroadPhase()
    : m_ProxyCount(0), m_MoveCapacity(kInitialBufferCapacity), m_MoveCount(0), m_PairCapacity(kInitialBufferCapacity),
      m_PairCount(0), m_QueryProxyId(-1)
{
    m_MoveBuffer = static_cast<int32_t*>(b2AllocateRaw(m_MoveCapacity * sizeof(int32_t)));
    m_PairBuffer = static_cast<b2ProxyPair*>(b2AllocateRaw(m_PairCapacity * sizeof(b2ProxyPair)));
}

b2BroadPhase::~b2BroadPhase()
{
    b2FreeRaw(m_MoveBuffer);
    b2FreeRaw(m_PairBuffer);
}

int b2BroadPhase::AddProxy(const b2Aabb& box, void* userData)
{
    const int id = m_Tree.TakeNode();
    b2AabbTreeNode& node = m_Tree.GetNode(id);
    node.box = b2Fatten(box);
    node.userData = userData;
    node.height = 0;
    m_Tree.InsertLeafNode(id);
    m_ProxyCount++;
    RecordMove(id);
    return id;
}

void b2BroadPhase::RemoveProxy(int proxyId)
{
    // The gathering pass skips the -1 left behind instead of pairing a dead id.
    for (int i = 0; i < m_MoveCount; i++)
    {
        if (m_MoveBuffer[i] == proxyId)
            m_MoveBuffer[i] = -1;
    }
    m_ProxyCount--;
    m_Tree.RemoveLeafNode(proxyId);
    m_Tree.ReturnNode(proxyId);
}

void b2BroadPhase::UpdateProxy(int proxyId, const b2Aabb& box, b2Vector2 displacement)
{
    if (m_Tree.MoveLeaf(proxyId, box, displacement))
        RecordMove(proxyId);
}

void b2BroadPhase::RecordMove(int proxyId)
{
    if (m_MoveCount == m_MoveCapacity)
        DoubleBuffer(m_MoveBuffer, m_MoveCapacity, m_MoveCount);
    m_MoveBuffer[m_MoveCount++] = proxyId;
}

bool b2BroadPhase::CollectPair(int proxyId)
{
    if (proxyId == m_QueryProxyId)
        return true;
    if (m_PairCount == m_PairCapacity)
        DoubleBuffer(m_PairBuffer, m_PairCapacity, m_PairCount);
    m_PairBuffer[m_PairCount++] = {std::min(proxyId, m_QueryProxyId), std::max(proxyId, m_QueryProxyId)};
    return true;
}
