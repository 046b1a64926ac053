#include "Runtime/Transform/TransformTree.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/BlockLayout.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformChangeDispatch.h"

namespace transformtreedetail
{
constexpr float kScaleEpsilon = 1e-4f;
// Up to this many listeners of a subtree are collected on the stack; only more take the heap, however
// large the subtree, so that moving a big hierarchy with few listeners costs no allocation.
constexpr uint32_t kStackScratchEntries = 124;
// The header and its eleven arrays. A scene's activation makes a tree for every root.
constexpr size_t kTreeBlockArrays = 12;

struct MessageEntry
{
    Transform* transform;
    uint32_t flags;
};

template <class T>
int32_t AddTreeArray(BlockLayout& layout, int32_t header, T* TransformTree::*field, size_t count, size_t alignment)
{
    const TransformTree* none = nullptr;
    const uintptr_t offset = reinterpret_cast<uintptr_t>(&(none->*field));
    return layout.AddArray(offset, header, sizeof(T), count, alignment);
}
} // namespace transformtreedetail

uint32_t ComputeScaleKind(const Vector3f& scale)
{
    using namespace transformtreedetail;
    const uint32_t signs = (std::bit_cast<uint32_t>(scale.x) >> 31) + (std::bit_cast<uint32_t>(scale.y) >> 31) +
                           (std::bit_cast<uint32_t>(scale.z) >> 31);
    if ((signs & 1u) != 0)
        return kScaleKindMirrored;
    if (std::fabs(scale.x - scale.y) > kScaleEpsilon || std::fabs(scale.y - scale.z) > kScaleEpsilon ||
        std::fabs(scale.z - scale.x) > kScaleEpsilon)
        return kScaleKindNonUniform;
    if (std::fabs(scale.x - 1.0f) <= kScaleEpsilon || std::fabs(scale.y - 1.0f) <= kScaleEpsilon ||
        std::fabs(scale.z - 1.0f) <= kScaleEpsilon)
        return kScaleKindUnit;
    return kScaleKindUniform;
}

TransformTree* TransformTree::Create(uint32_t capacity)
{
    using namespace transformtreedetail;
    TransformTree* tree = nullptr;
    BlockLayout layout(kTreeBlockArrays);
    const int32_t header = layout.AddArray(reinterpret_cast<uintptr_t>(&tree), BlockLayout::kNoParent,
                                           sizeof(TransformTree), 1, alignof(TransformTree));
    AddTreeArray(layout, header, &TransformTree::localTRS, capacity, 16);
    AddTreeArray(layout, header, &TransformTree::parentIndices, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::subtreeSizes, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::messageBits, (static_cast<size_t>(capacity) + 31) / 32, 4);
    AddTreeArray(layout, header, &TransformTree::transforms, capacity, alignof(Transform*));
    AddTreeArray(layout, header, &TransformTree::pendingFlags, capacity, 1);
    AddTreeArray(layout, header, &TransformTree::changedMasks, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::interestMasks, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::scaleKinds, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::nextIndices, capacity, 4);
    AddTreeArray(layout, header, &TransformTree::previousIndices, capacity, 4);
    // Keep the pointers the layout just aimed: clear everything after the header's pointer fields.
    if (layout.Allocate(kMemDefault) == nullptr || tree == nullptr)
        return nullptr;
    uint8_t* block = reinterpret_cast<uint8_t*>(tree);
    std::memset(block + sizeof(TransformTree), 0, layout.GetTotalSize() - sizeof(TransformTree));

    tree->capacity = capacity;
    tree->firstFree = capacity != 0 ? 0 : -1;
    tree->queueIndex = -1;
    tree->combinedChangedMask = 0;
    tree->positionInterest = tree->rotationInterest = tree->scaleInterest = tree->kind5Interest = 0;
    for (uint32_t i = 0; i < capacity; i++)
    {
        tree->nextIndices[i] = i + 1 < capacity ? static_cast<int32_t>(i + 1) : -1;
        tree->previousIndices[i] = static_cast<int32_t>(i) - 1;
        tree->parentIndices[i] = -1;
    }
    if (const TransformChangeDispatch* dispatch = TransformChangeDispatch::Get())
        dispatch->CopyInterestToTree(*tree);
    return tree;
}

void TransformTree::Destroy(TransformTree* tree)
{
    if (tree == nullptr)
        return;
    if (TransformChangeDispatch* dispatch = TransformChangeDispatch::Get())
        dispatch->RemoveFromQueue(*tree);
    FreeWithLabel(tree, kMemDefault);
}

void TransformTree::TakeFreeSlots(uint32_t count, int32_t& first, int32_t& last)
{
    first = firstFree;
    last = -1;
    int32_t slot = firstFree;
    for (uint32_t i = 0; i < count && slot != -1; i++)
    {
        last = slot;
        slot = nextIndices[slot];
    }
    if (last == -1)
        return;
    nextIndices[last] = -1;
    previousIndices[first] = -1;
    firstFree = slot;
    if (slot != -1)
        previousIndices[slot] = -1;
}

void TransformTree::UnlinkRun(int32_t first, int32_t last)
{
    const int32_t before = previousIndices[first];
    const int32_t after = nextIndices[last];
    if (before != -1)
        nextIndices[before] = after;
    if (after != -1)
        previousIndices[after] = before;
    previousIndices[first] = -1;
    nextIndices[last] = -1;
}

void TransformTree::PushFreeRun(int32_t first, int32_t last)
{
    nextIndices[last] = firstFree;
    if (firstFree != -1)
        previousIndices[firstFree] = last;
    previousIndices[first] = -1;
    firstFree = first;
}

int32_t TransformTree::GetLastOfSubtree(int32_t node) const
{
    int32_t last = node;
    for (uint32_t i = 1; i < subtreeSizes[node]; i++)
        last = nextIndices[last];
    return last;
}

void TransformTree::MarkSubtree(int32_t node, uint32_t systems)
{
    uint32_t combined = 0;
    int32_t slot = node;
    for (uint32_t i = subtreeSizes[node]; i != 0 && slot != -1; i--)
    {
        const uint32_t bits = systems & interestMasks[slot];
        changedMasks[slot] |= bits;
        combined |= bits;
        slot = nextIndices[slot];
    }
    combinedChangedMask |= combined;
}

void TransformTree::InsertRunAfter(TransformTree& tree, int32_t after, int32_t first, int32_t last)
{
    const int32_t next = tree.nextIndices[after];
    tree.nextIndices[after] = first;
    tree.previousIndices[first] = after;
    tree.nextIndices[last] = next;
    if (next != -1)
        tree.previousIndices[next] = last;
}

void TransformTree::AddToAncestorSizes(TransformTree& tree, int32_t node, int32_t delta)
{
    for (int32_t slot = node; slot != -1; slot = tree.parentIndices[slot])
        tree.subtreeSizes[slot] = static_cast<uint32_t>(static_cast<int32_t>(tree.subtreeSizes[slot]) + delta);
}

void TransformTree::MarkAncestorsChanged(TransformTree& tree, int32_t node, uint32_t marks)
{
    uint32_t combined = 0;
    for (int32_t slot = node; slot != -1; slot = tree.parentIndices[slot])
    {
        const uint32_t bits = marks & tree.interestMasks[slot];
        tree.changedMasks[slot] |= bits;
        combined |= bits;
    }
    tree.combinedChangedMask |= combined;
}

void TransformTree::BindTransforms(TransformTree& tree, int32_t first)
{
    int32_t slot = first;
    for (uint32_t i = tree.subtreeSizes[first]; i != 0 && slot != -1; i--)
    {
        Transform* transform = tree.transforms[slot];
        transform->SetTreeAndNode(&tree, static_cast<uint32_t>(slot));
        Transform* father = transform->GetParent();
        tree.parentIndices[slot] = slot == 0 || father == nullptr ? -1 : static_cast<int32_t>(father->GetNodeIndex());
        slot = tree.nextIndices[slot];
    }
}

void TransformTree::BindClonedTransforms(TransformTree& tree, Transform* const* sourceBySlot, const int32_t* slotRemap,
                                         int32_t first)
{
    for (int32_t slot = first; slot != -1; slot = tree.nextIndices[slot])
    {
        Transform* transform = tree.transforms[slot];
        transform->SetTreeAndNode(&tree, static_cast<uint32_t>(slot));
        const int32_t parent = tree.parentIndices[slot];
        transform->SetParentInternal(parent == -1 ? nullptr : tree.transforms[parent]);
        const Transform* source = sourceBySlot[slot];
        dynamic_array<Transform*>& children = transform->GetChildrenInternal();
        children.resize(source->GetChildrenCount(), true);
        for (size_t c = 0; c < source->GetChildrenCount(); c++)
            children[c] = tree.transforms[slotRemap[source->GetChild(c).GetNodeIndex()]];
    }
}

namespace transformtreedetail
{
// Shared by both copies: the target slots are already taken, in list order.
void CopyNodes(const TransformTree& source, int32_t node, TransformTree& target, int32_t firstTarget, uint32_t marks,
               bool reset)
{
    uint32_t combined = 0;
    int32_t from = node;
    int32_t to = firstTarget;
    for (uint32_t i = source.subtreeSizes[node]; i != 0 && from != -1 && to != -1; i--)
    {
        target.localTRS[to] = source.localTRS[from];
        target.scaleKinds[to] = source.scaleKinds[from];
        target.subtreeSizes[to] = source.subtreeSizes[from];
        target.transforms[to] = source.transforms[from];
        target.SetMessageBit(static_cast<uint32_t>(to), source.HasMessageBit(static_cast<uint32_t>(from)));
        target.pendingFlags[to] = 0;
        if (reset)
        {
            target.changedMasks[to] = marks;
            target.interestMasks[to] = marks;
        }
        else
        {
            target.interestMasks[to] = source.interestMasks[from];
            target.changedMasks[to] = source.changedMasks[from] | (marks & source.interestMasks[from]);
            combined |= target.changedMasks[to];
        }
        from = source.nextIndices[from];
        to = target.nextIndices[to];
    }
    target.combinedChangedMask |= reset ? marks : combined;
}
} // namespace transformtreedetail

void TransformTree::CopySubtreeIntoNew(const TransformTree& source, int32_t node, TransformTree& target, uint32_t marks,
                                       bool reset)
{
    int32_t first;
    int32_t last;
    target.TakeFreeSlots(source.subtreeSizes[node], first, last);
    transformtreedetail::CopyNodes(source, node, target, first, marks, reset);
}

void TransformTree::CopySubtreeInto(const TransformTree& source, int32_t node, TransformTree& target, uint32_t marks,
                                    bool reset, int32_t& firstSlot, int32_t& lastSlot)
{
    target.TakeFreeSlots(source.subtreeSizes[node], firstSlot, lastSlot);
    transformtreedetail::CopyNodes(source, node, target, firstSlot, marks, reset);
}

void TransformTree::SendTransformChangedMessages(TransformTree& tree, int32_t node, uint32_t flags)
{
    using namespace transformtreedetail;
    const uint32_t count = tree.subtreeSizes[node];
    tree.pendingFlags[node] |= static_cast<uint8_t>(flags & kPendingFlagsMask);
    uint32_t listenerCount = tree.HasMessageBit(static_cast<uint32_t>(node)) ? 1 : 0;
    int32_t slot = tree.nextIndices[node];
    for (uint32_t i = 1; i < count && slot != -1; i++)
    {
        listenerCount += tree.HasMessageBit(static_cast<uint32_t>(slot)) ? 1 : 0;
        const uint8_t own = tree.pendingFlags[slot];
        uint8_t merged = static_cast<uint8_t>(own | tree.pendingFlags[tree.parentIndices[slot]] |
                                              (kPositionChanged | kChangedThroughAncestor));
        if (own != 0)
            merged = static_cast<uint8_t>(merged & ~kChangedThroughAncestor);
        tree.pendingFlags[slot] = merged;
        slot = tree.nextIndices[slot];
    }

    MessageEntry stackEntries[kStackScratchEntries];
    MessageEntry* entries = stackEntries;
    if (listenerCount > kStackScratchEntries)
    {
        entries = static_cast<MessageEntry*>(
            AllocateWithLabel(sizeof(MessageEntry) * listenerCount, 8, kMemTempAlloc, 0, __FILE__, __LINE__));
        if (entries == nullptr)
            return;
    }
    uint32_t listeners = 0;
    slot = node;
    for (uint32_t i = 0; i < count && slot != -1; i++)
    {
        if (tree.HasMessageBit(static_cast<uint32_t>(slot)))
            entries[listeners++] = MessageEntry{tree.transforms[slot], flags | tree.pendingFlags[slot]};
        tree.pendingFlags[slot] = 0;
        slot = tree.nextIndices[slot];
    }
    // Handlers run after every pending flag of the subtree was cleared: their changes start a new pass.
    const ClassTypeRecord* intType = listeners != 0 ? FindTypeByName("int") : nullptr;
    for (uint32_t i = 0; i < listeners; i++)
    {
        MessageData data;
        data.type = intType;
        data.value = static_cast<int32_t>(entries[i].flags);
        entries[i].transform->SendMessageToGameObject(kOnTransformChanged, &data);
    }
    if (entries != stackEntries)
        FreeWithLabel(entries, kMemTempAlloc);
}
