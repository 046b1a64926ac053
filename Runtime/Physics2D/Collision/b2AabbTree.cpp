#include "Runtime/Physics2D/Collision/b2AabbTree.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Physics2D/Common/b2RawMemory.h"

b2AabbTree::b2AabbTree() : m_Root(-1), m_NodeCount(0), m_NodeCapacity(kInitialCapacity), m_FreeList(0)
{
    m_Nodes = static_cast<b2AabbTreeNode*>(b2AllocateRaw(m_NodeCapacity * sizeof(b2AabbTreeNode)));
    std::fill_n(m_Nodes, m_NodeCapacity, b2AabbTreeNode{});
    ChainFreeNodes(0);
}

b2AabbTree::~b2AabbTree()
{
    b2FreeRaw(m_Nodes);
}

void b2AabbTree::ChainFreeNodes(int from)
{
    for (int i = from; i < m_NodeCapacity - 1; i++)
    {
        m_Nodes[i].parentOrNext = i + 1;
        m_Nodes[i].height = -1;
    }
    m_Nodes[m_NodeCapacity - 1].parentOrNext = -1;
    m_Nodes[m_NodeCapacity - 1].height = -1;
    m_FreeList = from;
}

int b2AabbTree::TakeNode()
{
    if (m_FreeList == -1)
    {
        b2AabbTreeNode* old = m_Nodes;
        const int oldCapacity = m_NodeCapacity;
        m_NodeCapacity *= 2;
        m_Nodes = static_cast<b2AabbTreeNode*>(b2AllocateRaw(m_NodeCapacity * sizeof(b2AabbTreeNode)));
        std::memcpy(m_Nodes, old, oldCapacity * sizeof(b2AabbTreeNode));
        std::fill_n(m_Nodes + oldCapacity, m_NodeCapacity - oldCapacity, b2AabbTreeNode{});
        b2FreeRaw(old);
        ChainFreeNodes(oldCapacity);
    }
    const int id = m_FreeList;
    b2AabbTreeNode& node = m_Nodes[id];
    m_FreeList = node.parentOrNext;
    node.parentOrNext = -1;
    node.child1 = -1;
    node.child2 = -1;
    node.height = 0;
    node.userData = nullptr;
    m_NodeCount++;
    return id;
}

void b2AabbTree::ReturnNode(int id)
{
    m_Nodes[id].parentOrNext = m_FreeList;
    m_Nodes[id].height = -1;
    m_FreeList = id;
    m_NodeCount--;
}

void b2AabbTree::InsertLeafNode(int leaf)
{
    if (m_Root == -1)
    {
        m_Root = leaf;
        m_Nodes[leaf].parentOrNext = -1;
        return;
    }

    // Descend towards the sibling whose union with the leaf adds the least perimeter.
    const b2Aabb box = m_Nodes[leaf].box;
    int index = m_Root;
    while (!m_Nodes[index].IsLeaf())
    {
        const b2AabbTreeNode& node = m_Nodes[index];
        const float area = b2Perimeter(node.box);
        const float combined = b2Perimeter(b2Union(node.box, box));
        const float cost = 2.0f * combined;
        const float inheritance = 2.0f * (combined - area);
        float childCost[2];
        const int children[2] = {node.child1, node.child2};
        for (int i = 0; i < 2; i++)
        {
            const b2AabbTreeNode& child = m_Nodes[children[i]];
            const float grown = b2Perimeter(b2Union(child.box, box));
            childCost[i] = (child.IsLeaf() ? grown : grown - b2Perimeter(child.box)) + inheritance;
        }
        if (cost < childCost[0] && cost < childCost[1])
            break;
        index = childCost[0] < childCost[1] ? children[0] : children[1];
    }

    const int sibling = index;
    const int oldParent = m_Nodes[sibling].parentOrNext;
    const int newParent = TakeNode();
    b2AabbTreeNode& parent = m_Nodes[newParent];
    parent.parentOrNext = oldParent;
    parent.box = b2Union(m_Nodes[sibling].box, box);
    parent.height = m_Nodes[sibling].height + 1;
    parent.child1 = sibling;
    parent.child2 = leaf;
    m_Nodes[sibling].parentOrNext = newParent;
    m_Nodes[leaf].parentOrNext = newParent;
    if (oldParent == -1)
        m_Root = newParent;
    else if (m_Nodes[oldParent].child1 == sibling)
        m_Nodes[oldParent].child1 = newParent;
    else
        m_Nodes[oldParent].child2 = newParent;

    RefitUpwards(m_Nodes[leaf].parentOrNext);
}

void b2AabbTree::RemoveLeafNode(int leaf)
{
    if (leaf == m_Root)
    {
        m_Root = -1;
        return;
    }
    const int parent = m_Nodes[leaf].parentOrNext;
    const int grandparent = m_Nodes[parent].parentOrNext;
    const int sibling = m_Nodes[parent].child1 == leaf ? m_Nodes[parent].child2 : m_Nodes[parent].child1;
    m_Nodes[sibling].parentOrNext = grandparent;
    ReturnNode(parent);
    if (grandparent == -1)
    {
        m_Root = sibling;
        return;
    }
    if (m_Nodes[grandparent].child1 == parent)
        m_Nodes[grandparent].child1 = sibling;
    else
        m_Nodes[grandparent].child2 = sibling;
    RefitUpwards(grandparent);
}

void b2AabbTree::RefitUpwards(int id)
{
    while (id != -1)
    {
        id = RotateToBalance(id);
        b2AabbTreeNode& node = m_Nodes[id];
        node.height = 1 + std::max(m_Nodes[node.child1].height, m_Nodes[node.child2].height);
        node.box = b2Union(m_Nodes[node.child1].box, m_Nodes[node.child2].box);
        id = node.parentOrNext;
    }
}

bool b2AabbTree::MoveLeaf(int leaf, const b2Aabb& box, b2Vector2 displacement)
{
    if (b2Contains(m_Nodes[leaf].box, box))
        return false;
    RemoveLeafNode(leaf);
    b2Aabb fat = b2Fatten(box);
    const b2Vector2 d = kDisplacementMultiplier * displacement;
    (d.x < 0.0f ? fat.lower.x : fat.upper.x) += d.x;
    (d.y < 0.0f ? fat.lower.y : fat.upper.y) += d.y;
    m_Nodes[leaf].box = fat;
    InsertLeafNode(leaf);
    return true;
}

int b2AabbTree::RotateToBalance(int id)
{
    b2AabbTreeNode& a = m_Nodes[id];
    if (a.IsLeaf() || a.height < 2)
        return id;
    const int idB = a.child1;
    const int idC = a.child2;
    b2AabbTreeNode& b = m_Nodes[idB];
    b2AabbTreeNode& c = m_Nodes[idC];
    const int balance = c.height - b.height;

    // The rising child takes the node's place under its old parent.
    auto rise = [&](int risingId, b2AabbTreeNode& rising)
    {
        rising.child1 = id;
        rising.parentOrNext = a.parentOrNext;
        a.parentOrNext = risingId;
        if (rising.parentOrNext == -1)
            m_Root = risingId;
        else if (m_Nodes[rising.parentOrNext].child1 == id)
            m_Nodes[rising.parentOrNext].child1 = risingId;
        else
            m_Nodes[rising.parentOrNext].child2 = risingId;
    };

    if (balance > 1)
    {
        const int idF = c.child1;
        const int idG = c.child2;
        rise(idC, c);
        const bool keepF = m_Nodes[idF].height > m_Nodes[idG].height;
        const int kept = keepF ? idF : idG;
        const int moved = keepF ? idG : idF;
        c.child2 = kept;
        a.child2 = moved;
        m_Nodes[moved].parentOrNext = id;
        a.box = b2Union(b.box, m_Nodes[moved].box);
        c.box = b2Union(a.box, m_Nodes[kept].box);
        a.height = 1 + std::max(b.height, m_Nodes[moved].height);
        c.height = 1 + std::max(a.height, m_Nodes[kept].height);
        return idC;
    }
    if (balance < -1)
    {
        const int idD = b.child1;
        const int idE = b.child2;
        rise(idB, b);
        const bool keepD = m_Nodes[idD].height > m_Nodes[idE].height;
        const int kept = keepD ? idD : idE;
        const int moved = keepD ? idE : idD;
        b.child2 = kept;
        a.child1 = moved;
        m_Nodes[moved].parentOrNext = id;
        a.box = b2Union(c.box, m_Nodes[moved].box);
        b.box = b2Union(a.box, m_Nodes[kept].box);
        a.height = 1 + std::max(c.height, m_Nodes[moved].height);
        b.height = 1 + std::max(a.height, m_Nodes[kept].height);
        return idB;
    }
    return id;
}
