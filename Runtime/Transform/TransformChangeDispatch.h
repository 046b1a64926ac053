#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

struct TransformTree;

// Change kinds, indices into the kind interest sets.
enum TransformChangeKind : int
{
    kTransformChangePosition = 0,
    kTransformChangeRotation = 1,
    kTransformChangeScale = 2,
    kTransformChangeStorageMoved = 3,
    kTransformChangeHierarchy = 4,
    kTransformChangeKind5 = 5,
    kTransformChangeKindCount = 6,
};

// Lets engine systems learn which transforms changed since they last looked: each registered system
// owns one bit of the per-node changed and interest masks, and trees whose changes concern a system
// other than the transform class's own are queued. Process-wide, main thread only, no locks.
class TransformChangeDispatch
{
public:
    // The transform class's static hooks.
    static void Create();
    static void Destroy();
    // Null outside the transform class's static initialisation and clean-up.
    static TransformChangeDispatch* Get();

    // Bit k of kindMask = interest in kind k. The lowest free index, or -1 after a report when all
    // 32 are taken.
    int32_t RegisterSystem(uint32_t kindMask);
    void QueueHierarchy(TransformTree& tree);
    void CopyInterestToTree(TransformTree& tree) const;
    // Swap-removal; nothing when the tree is not queued.
    void RemoveFromQueue(TransformTree& tree);

    uint32_t GetKindInterest(int kind) const { return m_KindInterest[kind]; }
    uint32_t GetRegisteredSystems() const { return m_RegisteredSystems; }
    uint32_t GetOwnSystems() const { return m_OwnSystems; }
    const dynamic_array<TransformTree*>& GetQueue() const { return m_Queue; }

    // The kind-3 and kind-4 sets, read at the moment of marking; 0 without a dispatch.
    static uint32_t StorageMovedInterest();
    static uint32_t HierarchyInterest();

private:
    TransformChangeDispatch();

    dynamic_array<TransformTree*> m_Queue;
    uint32_t m_KindInterest[kTransformChangeKindCount];
    uint32_t m_RegisteredSystems;
    uint32_t m_OwnSystems;
};

// 1 << the transform class's own system index (modulo 32).
uint32_t GetTransformOwnSystemMask();
