#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Animation/Kinetra/BlendTree.h"

namespace kinetra
{
namespace
{
// Whether the ID names a parameter, and its value when it does.
bool FindParameterValue(const BlendParameters& parameters, uint32_t id, float& value)
{
    if (parameters.m_Constant == nullptr)
        return false;
    const int32_t entry = FindParameter(*parameters.m_Constant, id);
    if (entry < 0)
        return false;
    const uint32_t index = parameters.m_Constant->m_ValueArray[entry].m_Index;
    if (index >= parameters.m_FloatValues.size())
        return false;
    value = parameters.m_FloatValues[index];
    return true;
}

float ClipLength(std::span<const ClipMuscleConstant* const> clips, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= clips.size() || clips[index] == nullptr)
        return 0;
    return clips[index]->m_StopTime - clips[index]->m_StartTime;
}

void ComputeDirectWeights(const BlendDirectData& data, const BlendParameters& parameters, float* childWeights)
{
    const uint32_t count = data.m_ChildParameterIDs.size();
    float total = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        float value = 0;
        if (data.m_ChildParameterIDs[k] != kNoBlendParameter)
            FindParameterValue(parameters, data.m_ChildParameterIDs[k], value);
        childWeights[k] = std::max(value, 0.0f);
        total += value;
    }
    if (total > 1 && data.m_NormalizedBlendValues)
        for (uint32_t k = 0; k < count; ++k)
            childWeights[k] /= total;
}

// Child weights of an inner node into the scratch.
void ComputeChildWeights(const BlendNode& node, const BlendParameters& parameters, BlendTreeScratch& scratch)
{
    float* childWeights = scratch.m_ChildWeights;
    const uint32_t childCount = node.m_ChildIndices.size();
    float x = 0, y = 0;
    bool found;
    switch (node.m_BlendType)
    {
    case kBlendDirect:
        ComputeBlendNodeWeights(node, scratch, childWeights, 0, 0);
        ComputeDirectWeights(*node.m_BlendDirectData, parameters, childWeights);
        return;
    case kBlend1D:
        found = FindParameterValue(parameters, node.m_BlendParameterID, x);
        break;
    default:
        found = FindParameterValue(parameters, node.m_BlendParameterID, x) &&
                FindParameterValue(parameters, node.m_BlendParameterYID, y);
        break;
    }
    // A node whose parameter the controller lacks passes no weight on.
    if (!found)
        std::fill(childWeights, childWeights + childCount, 0.0f);
    else
        ComputeBlendNodeWeights(node, scratch, childWeights, x, y);
}
} // namespace

void EvaluateBlendTree(const BlendTree& tree, const BlendParameters& parameters, BlendLeafList& leaves,
                       BlendTreeScratch& scratch, std::span<const ClipMuscleConstant* const> clips)
{
    for (uint32_t i = 0; i < leaves.m_Capacity; ++i)
        leaves.m_Leaves[i].m_ClipIndex = -1;
    leaves.m_Count = 0;
    leaves.m_AverageDuration = 0;
    const uint32_t nodeCount = tree.m_Nodes.size();
    if (nodeCount == 0)
    {
        leaves.m_AverageDuration = 1;
        return;
    }
    scratch.m_NodeWeights[0] = 1;

    uint32_t entry = 0;
    int32_t ordinal = 0;
    float weightSum = 0;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendNode& node = *tree.m_Nodes[i];
        const float weight = scratch.m_NodeWeights[i];
        if (node.m_ClipIndex != kNotALeaf)
        {
            if (weight > 0)
            {
                BlendLeaf& leaf = leaves.m_Leaves[entry++];
                leaf.m_Weight = weight;
                leaf.m_ClipIndex = node.m_ClipIndex;
                leaf.m_Speed = node.m_Duration == 0 ? 1 : 1 / node.m_Duration;
                leaf.m_Mirror = node.m_Mirror != 0;
                leaf.m_CycleOffset = node.m_CycleOffset;
                leaf.m_LeafOrdinal = ordinal;
                leaves.m_AverageDuration += std::abs(ClipLength(clips, node.m_ClipIndex) * node.m_Duration) * weight;
                weightSum += weight;
            }
            ++ordinal;
            continue;
        }
        if (node.m_ChildIndices.empty())
            continue;
        ComputeChildWeights(node, parameters, scratch);
        for (uint32_t k = 0; k < node.m_ChildIndices.size(); ++k)
            scratch.m_NodeWeights[node.m_ChildIndices[k]] = scratch.m_ChildWeights[k] * weight;
    }
    leaves.m_Count = entry;
    if (weightSum == 0)
        leaves.m_AverageDuration = 1;
    else if (weightSum < 1)
        leaves.m_AverageDuration /= weightSum;
}

BlendLeafList* BuildBlendLeafList(uint32_t capacity, memory::Allocator& allocator)
{
    void* record = allocator.Allocate(sizeof(BlendLeafList), alignof(BlendLeafList));
    void* entries = capacity == 0 ? nullptr : allocator.Allocate(sizeof(BlendLeaf) * capacity, alignof(BlendLeaf));
    if (record == nullptr || (capacity != 0 && entries == nullptr))
    {
        allocator.Deallocate(entries);
        allocator.Deallocate(record);
        return nullptr;
    }
    BlendLeafList* list = new (record) BlendLeafList;
    list->m_Leaves = static_cast<BlendLeaf*>(entries);
    for (uint32_t i = 0; i < capacity; ++i)
        new (&list->m_Leaves[i]) BlendLeaf;
    list->m_Capacity = capacity;
    return list;
}

void ReleaseBlendLeafList(BlendLeafList* list, memory::Allocator& allocator)
{
    if (list == nullptr)
        return;
    allocator.Deallocate(list->m_Leaves);
    allocator.Deallocate(list);
}

BlendTreeScratch* BuildBlendTreeScratch(uint32_t nodeCount, memory::Allocator& allocator)
{
    void* record = allocator.Allocate(sizeof(BlendTreeScratch), alignof(BlendTreeScratch));
    if (record == nullptr)
        return nullptr;
    BlendTreeScratch* scratch = new (record) BlendTreeScratch;
    if (nodeCount == 0)
        return scratch;
    scratch->m_NodeWeights = static_cast<float*>(allocator.Allocate(sizeof(float) * nodeCount, alignof(float)));
    scratch->m_ChildWeights = static_cast<float*>(allocator.Allocate(sizeof(float) * nodeCount, alignof(float)));
    scratch->m_ChildOffsets =
        static_cast<BlendVector2*>(allocator.Allocate(sizeof(BlendVector2) * nodeCount, alignof(BlendVector2)));
    if (scratch->m_NodeWeights == nullptr || scratch->m_ChildWeights == nullptr || scratch->m_ChildOffsets == nullptr)
    {
        ReleaseBlendTreeScratch(scratch, allocator);
        return nullptr;
    }
    std::fill(scratch->m_NodeWeights, scratch->m_NodeWeights + nodeCount, 0.0f);
    std::fill(scratch->m_ChildWeights, scratch->m_ChildWeights + nodeCount, 0.0f);
    std::fill(scratch->m_ChildOffsets, scratch->m_ChildOffsets + nodeCount, BlendVector2{});
    return scratch;
}

void ReleaseBlendTreeScratch(BlendTreeScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    allocator.Deallocate(scratch->m_ChildOffsets);
    allocator.Deallocate(scratch->m_ChildWeights);
    allocator.Deallocate(scratch->m_NodeWeights);
    allocator.Deallocate(scratch);
}
} // namespace kinetra
