#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;
class Transform;

// Local position, rotation and scale of one node as three float4 lanes (w of position and scale 0),
// so every composition step is four-lane arithmetic.
struct alignas(16) TransformTRS
{
    Vector3f position;
    float positionW;
    Quaternionf rotation;
    Vector3f scale;
    float scaleW;
};

static_assert(sizeof(TransformTRS) == 48);

// Change flags: the "OnTransformChanged" argument, a node's pending flags (low five bits) and the
// argument of Transform::MarkChangedAndQueue.
enum TransformChangeFlags : uint32_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kChangedThroughAncestor = 0x10,
    kParentChanged = 0x40,
    kChangedByEngine = 0x80,
    kSiblingOrderChanged = 0x100,
    kPendingFlagsMask = 0x1F,
};

// Classes of a local scale; see ComputeScaleKind.
enum TransformScaleKind : uint32_t
{
    kScaleKindUnit = 0,
    kScaleKindUniform = 1,
    kScaleKindNonUniform = 2,
    kScaleKindMirrored = 6,
};

uint32_t ComputeScaleKind(const Vector3f& scale);

// The numbers of one hierarchy in structure-of-arrays form, one allocation per tree. The used slots
// form a doubly linked list in depth-first pre-order from node 0 (the root); the unused ones a second
// list through the same arrays, headed by firstFree. A subtree is its top node followed by subtree
// size - 1 nodes of the list. Capacity never changes; Transform::SetTreeCapacity builds a larger copy.
// Main thread only, no locks.
struct TransformTree
{
    uint32_t capacity;
    int32_t firstFree;
    TransformTRS* localTRS;
    int32_t* parentIndices;
    uint32_t* subtreeSizes;
    uint32_t* messageBits;
    Transform** transforms;
    uint8_t* pendingFlags;
    int32_t queueIndex;
    uint32_t combinedChangedMask;
    uint32_t positionInterest;
    uint32_t rotationInterest;
    uint32_t scaleInterest;
    uint32_t kind5Interest;
    uint32_t* changedMasks;
    uint32_t* interestMasks;
    uint32_t* scaleKinds;
    int32_t* nextIndices;
    int32_t* previousIndices;

    // Null when the allocation fails (reported by the allocator).
    static TransformTree* Create(uint32_t capacity);
    // Leaves the dispatch queue first; null is ignored.
    static void Destroy(TransformTree* tree);

    uint32_t GetUsedCount() const { return subtreeSizes[0]; }

    bool HasMessageBit(uint32_t node) const { return (messageBits[node >> 5] >> (node & 31)) & 1u; }
    void SetMessageBit(uint32_t node, bool value)
    {
        const uint32_t bit = 1u << (node & 31);
        messageBits[node >> 5] = value ? (messageBits[node >> 5] | bit) : (messageBits[node >> 5] & ~bit);
    }

    // Slots first..last, in list order, handed out from the head of the free list.
    void TakeFreeSlots(uint32_t count, int32_t& first, int32_t& last);
    // Unlinks the run first..last from the used list; PushFreeRun then heads the free list with it.
    void UnlinkRun(int32_t first, int32_t last);
    void PushFreeRun(int32_t first, int32_t last);
    int32_t GetLastOfSubtree(int32_t node) const;

    // Marks the changed masks of the node's subtree with S & interest and or-s them into the combined mask.
    void MarkSubtree(int32_t node, uint32_t systems);

    // Every used node's local-to-world matrix, written at its slot of bySlot (capacity entries), in
    // one pre-order walk that reuses each parent's result. Products associate from the root down, so a
    // result may differ from Transform::GetLocalToWorldMatrix in the last bits; nothing is cached.
    void ComputeLocalToWorldMatrices(Matrix4x4f* bySlot) const;
    // One node's local-to-world matrix, composed up its parent links from the node itself.
    Matrix4x4f ComputeLocalToWorldMatrix(int32_t node) const;

    static void InsertRunAfter(TransformTree& tree, int32_t after, int32_t first, int32_t last);
    static void AddToAncestorSizes(TransformTree& tree, int32_t node, int32_t delta);
    static void MarkAncestorsChanged(TransformTree& tree, int32_t node, uint32_t marks);
    static void BindTransforms(TransformTree& tree, int32_t first);
    static void BindClonedTransforms(TransformTree& tree, Transform* const* sourceBySlot, const int32_t* slotRemap,
                                     int32_t first);
    static void CopySubtreeIntoNew(const TransformTree& source, int32_t node, TransformTree& target, uint32_t marks,
                                   bool reset);
    static void CopySubtreeInto(const TransformTree& source, int32_t node, TransformTree& target, uint32_t marks,
                                bool reset, int32_t& firstSlot, int32_t& lastSlot);
    // Propagates pending flags down the node's subtree and sends "OnTransformChanged" to its listeners.
    static void SendTransformChangedMessages(TransformTree& tree, int32_t node, uint32_t flags);
};

// A transform's place in its tree, for systems that read the tree arrays directly.
struct TransformAccess
{
    TransformTree* tree;
    uint32_t nodeIndex;
};
