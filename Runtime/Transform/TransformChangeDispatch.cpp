#include "Runtime/Transform/TransformChangeDispatch.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/TransformTree.h"

namespace transformdispatchdetail
{
TransformChangeDispatch* s_Dispatch = nullptr;
uint32_t s_OwnSystemIndex = 0xFFFFFFFFu;
} // namespace transformdispatchdetail

uint32_t GetTransformOwnSystemMask()
{
    return 1u << (transformdispatchdetail::s_OwnSystemIndex & 31);
}

TransformChangeDispatch::TransformChangeDispatch()
    : m_Queue(kMemDynamicArray), m_KindInterest{}, m_RegisteredSystems(0), m_OwnSystems(0)
{
}

void TransformChangeDispatch::Create()
{
    using namespace transformdispatchdetail;
    if (s_Dispatch != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(TransformChangeDispatch), 16, kMemDefault, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    s_Dispatch = new (memory) TransformChangeDispatch();
    const int32_t index = s_Dispatch->RegisterSystem(0x7);
    s_OwnSystemIndex = static_cast<uint32_t>(index);
    s_Dispatch->m_OwnSystems = 1u << (s_OwnSystemIndex & 31);
}

void TransformChangeDispatch::Destroy()
{
    using namespace transformdispatchdetail;
    if (s_Dispatch == nullptr)
        return;
    s_Dispatch->~TransformChangeDispatch();
    FreeWithLabel(s_Dispatch, kMemDefault);
    s_Dispatch = nullptr;
    s_OwnSystemIndex = 0xFFFFFFFFu;
}

TransformChangeDispatch* TransformChangeDispatch::Get()
{
    return transformdispatchdetail::s_Dispatch;
}

int32_t TransformChangeDispatch::RegisterSystem(uint32_t kindMask)
{
    for (int32_t index = 0; index < 32; index++)
    {
        const uint32_t bit = 1u << index;
        if ((m_RegisteredSystems & bit) != 0)
            continue;
        m_RegisteredSystems |= bit;
        for (int kind = 0; kind < kTransformChangeKindCount; kind++)
        {
            if ((kindMask >> kind) & 1u)
                m_KindInterest[kind] |= bit;
        }
        return index;
    }
    ErrorString("Only up to 32 subystems are supported in TransformChangeDispatch");
    return -1;
}

void TransformChangeDispatch::QueueHierarchy(TransformTree& tree)
{
    if (tree.queueIndex != -1)
        return;
    // Only the own bit changed: that bit is read straight from the nodes.
    if ((tree.combinedChangedMask & ~m_OwnSystems) == 0)
        return;
    if (!m_Queue.push_back(&tree))
        return;
    tree.queueIndex = static_cast<int32_t>(m_Queue.size() - 1);
}

void TransformChangeDispatch::CopyInterestToTree(TransformTree& tree) const
{
    tree.positionInterest = m_KindInterest[kTransformChangePosition];
    tree.rotationInterest = m_KindInterest[kTransformChangeRotation];
    tree.scaleInterest = m_KindInterest[kTransformChangeScale];
    tree.kind5Interest = m_KindInterest[kTransformChangeKind5];
}

void TransformChangeDispatch::RemoveFromQueue(TransformTree& tree)
{
    const int32_t index = tree.queueIndex;
    if (index < 0 || static_cast<size_t>(index) >= m_Queue.size() || m_Queue[index] != &tree)
        return;
    TransformTree* last = m_Queue[m_Queue.size() - 1];
    m_Queue[index] = last;
    last->queueIndex = index;
    m_Queue.resize(m_Queue.size() - 1);
    tree.queueIndex = -1;
}

uint32_t TransformChangeDispatch::StorageMovedInterest()
{
    return transformdispatchdetail::s_Dispatch != nullptr
               ? transformdispatchdetail::s_Dispatch->m_KindInterest[kTransformChangeStorageMoved]
               : 0;
}

uint32_t TransformChangeDispatch::HierarchyInterest()
{
    return transformdispatchdetail::s_Dispatch != nullptr
               ? transformdispatchdetail::s_Dispatch->m_KindInterest[kTransformChangeHierarchy]
               : 0;
}
