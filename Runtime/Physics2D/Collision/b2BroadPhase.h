#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2AabbTree.h"

struct b2ProxyPair
{
    // proxyIdA <= proxyIdB.
    int32_t proxyIdA;
    int32_t proxyIdB;
};

// One proxy per shape child in the box tree. Proxies created or moved out of their fattened box are
// recorded in the move buffer; the contact manager queries the tree with each of them and gathers
// the candidate pairs through CollectPair.
class b2BroadPhase
{
public:
    static constexpr int kInitialBufferCapacity = 16;

    b2BroadPhase();
    ~b2BroadPhase();
    b2BroadPhase(const b2BroadPhase&) = delete;
    b2BroadPhase& operator=(const b2BroadPhase&) = delete;

    int AddProxy(const b2Aabb& box, void* userData);
    void RemoveProxy(int proxyId);
    void UpdateProxy(int proxyId, const b2Aabb& box, b2Vector2 displacement);
    // Has the proxy paired again without moving it (after a filter change).
    void MarkProxyMoved(int proxyId) { RecordMove(proxyId); }

    // Sets the proxy whose box is being queried, which CollectPair pairs with every leaf it meets.
    void SetQueryProxy(int proxyId) { m_QueryProxyId = proxyId; }
    // The tree-query callback: always asks the query to go on.
    bool CollectPair(int proxyId);

    const b2Aabb& GetFatBox(int proxyId) const { return m_Tree.GetNode(proxyId).box; }
    void* GetUserData(int proxyId) const { return m_Tree.GetNode(proxyId).userData; }
    const b2AabbTree& GetTree() const { return m_Tree; }
    int GetProxyCount() const { return m_ProxyCount; }
    // Entries are proxy ids, or -1 where a recorded proxy was removed since.
    const int32_t* GetMoveBuffer() const { return m_MoveBuffer; }
    int GetMoveCount() const { return m_MoveCount; }
    void ClearMoveBuffer() { m_MoveCount = 0; }
    b2ProxyPair* GetPairs() { return m_PairBuffer; }
    int GetPairCount() const { return m_PairCount; }
    void ClearPairs() { m_PairCount = 0; }

private:
    void RecordMove(int proxyId);

    b2AabbTree m_Tree;
    int32_t m_ProxyCount;
    int32_t* m_MoveBuffer;
    int32_t m_MoveCapacity;
    int32_t m_MoveCount;
    b2ProxyPair* m_PairBuffer;
    int32_t m_PairCapacity;
    int32_t m_PairCount;
    int32_t m_QueryProxyId;
};
