#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Common/b2Math.h"

struct b2AabbTreeNode
{
    bool IsLeaf() const { return child1 == -1; }

    // A leaf's fattened box; an inner node's union of its children.
    b2Aabb box;
    // A leaf's shape proxy; null for inner nodes.
    void* userData;
    // The parent, or the next free node while the node is free.
    int32_t parentOrNext;
    int32_t child1;
    int32_t child2;
    // 0 for a leaf, -1 for a free node.
    int32_t height;
};

// A bounding-volume hierarchy of fattened boxes, kept balanced by rotations so queries stay
// logarithmic. Node ids are stable for a leaf's life: they are the broad phase's proxy ids.
class b2AabbTree
{
public:
    static constexpr int kInitialCapacity = 16;
    static constexpr float kFatMargin = 0.1f;
    // A moving leaf's box runs ahead of it by twice its displacement.
    static constexpr float kDisplacementMultiplier = 2.0f;

    b2AabbTree();
    ~b2AabbTree();
    b2AabbTree(const b2AabbTree&) = delete;
    b2AabbTree& operator=(const b2AabbTree&) = delete;

    // A fresh node with no links; doubles the node array when none is free, keeping every id.
    int TakeNode();
    void ReturnNode(int id);
    void InsertLeafNode(int leaf);
    void RemoveLeafNode(int leaf);
    // Re-inserts the leaf with a new fattened box when the box left the old one; false otherwise.
    bool MoveLeaf(int leaf, const b2Aabb& box, b2Vector2 displacement);

    int GetRoot() const { return m_Root; }
    const b2AabbTreeNode& GetNode(int id) const { return m_Nodes[id]; }
    b2AabbTreeNode& GetNode(int id) { return m_Nodes[id]; }
    int GetNodeCount() const { return m_NodeCount; }
    int GetNodeCapacity() const { return m_NodeCapacity; }

private:
    // Rotates the taller grandchild up when the children's heights differ by more than one; returns
    // the node now in the given node's place.
    int RotateToBalance(int id);
    // Refits heights and boxes from the node up to the root, rebalancing each on the way.
    void RefitUpwards(int id);
    void ChainFreeNodes(int from);

    int32_t m_Root;
    b2AabbTreeNode* m_Nodes;
    int32_t m_NodeCount;
    int32_t m_NodeCapacity;
    int32_t m_FreeList;
};

inline b2Aabb b2Fatten(const b2Aabb& box)
{
    const b2Vector2 margin(b2AabbTree::kFatMargin, b2AabbTree::kFatMargin);
    return {box.lower - margin, box.upper + margin};
}
