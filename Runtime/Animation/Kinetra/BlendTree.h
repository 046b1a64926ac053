#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/ValueArrayConstant.h"

namespace kinetra
{
// A child position of a 2D node, or any two-float pair the 2D kernels keep per child.
struct BlendVector2
{
    float x = 0;
    float y = 0;
};

enum BlendType : int32_t
{
    kBlend1D = 0,
    kBlend2DSimpleDirectional = 1,
    kBlend2DFreeformDirectional = 2,
    kBlend2DFreeformCartesian = 3,
    kBlendDirect = 4,
};

struct Blend1DData
{
    BlobArray<float> m_ChildThresholds; // ascending
};

struct BlendNeighbourList
{
    BlobArray<uint32_t> m_Neighbours;
};

// Pair entries are indexed i + j × child count for the pair (i, j); they come precomputed with the
// stored tree so that a 2D node costs a few dot products per neighbour.
struct Blend2DData
{
    BlobArray<BlendVector2> m_ChildPositions;
    BlobArray<float> m_ChildMagnitudes;
    BlobArray<BlendVector2> m_ChildPairVectors;
    BlobArray<float> m_ChildPairFactors;
    BlobArray<BlendNeighbourList> m_ChildNeighbourLists;
};

inline constexpr uint32_t kNoBlendParameter = 0xFFFFFFFF;

struct BlendDirectData
{
    BlobArray<uint32_t> m_ChildParameterIDs; // kNoBlendParameter for a child without one
    bool m_NormalizedBlendValues = false;
};

inline constexpr int32_t kNotALeaf = -1;

struct BlendNode
{
    BlendType m_BlendType = kBlend1D;
    uint32_t m_BlendParameterID = 0;
    uint32_t m_BlendParameterYID = 0;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1DData> m_Blend1DData;
    OffsetPtr<Blend2DData> m_Blend2DData;
    OffsetPtr<BlendDirectData> m_BlendDirectData;
    int32_t m_ClipIndex = kNotALeaf;
    float m_Duration = 1;
    float m_CycleOffset = 0;
    int32_t m_Mirror = 0;
};

// Every parent comes before its children; node 0 is the root.
struct BlendTree
{
    BlobArray<OffsetPtr<BlendNode>> m_Nodes;
};

struct BlendLeaf
{
    float m_Weight = 0;
    int32_t m_ClipIndex = 0;
    float m_Speed = 1;
    uint8_t m_Mirror = 0;
    uint8_t m_Reserved[3] = {0, 0, 0};
    float m_CycleOffset = 0;
    // Counted over every leaf of the tree, weighted or not.
    int32_t m_LeafOrdinal = 0;
};

struct BlendLeafList
{
    BlendLeaf* m_Leaves = nullptr;
    uint32_t m_Count = 0;
    float m_AverageDuration = 0;
    uint32_t m_Capacity = 0;
};

// One float per node for the node weights and per child slot for a node's child weights, and one
// pair per child slot for the 2D kernels' offsets. A node has fewer children than the tree has
// nodes, so the node count sizes every array.
struct BlendTreeScratch
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    BlendVector2* m_ChildOffsets = nullptr;
};

// What the tree's parameter IDs resolve against: the controller's value-array constant and the float
// part of its value array.
struct BlendParameters
{
    const ValueArrayConstant* m_Constant = nullptr;
    std::span<const float> m_FloatValues;
};

BlendLeafList* BuildBlendLeafList(uint32_t capacity, memory::Allocator& allocator);
void ReleaseBlendLeafList(BlendLeafList* list, memory::Allocator& allocator);
BlendTreeScratch* BuildBlendTreeScratch(uint32_t nodeCount, memory::Allocator& allocator);
void ReleaseBlendTreeScratch(BlendTreeScratch* scratch, memory::Allocator& allocator);

// Fills the leaf list with the weighted leaf clips and their average duration. The leaf list holds
// at least as many entries as the tree has leaves; allocates nothing.
void EvaluateBlendTree(const BlendTree& tree, const BlendParameters& parameters, BlendLeafList& leaves,
                       BlendTreeScratch& scratch, std::span<const ClipMuscleConstant* const> clips);

void ComputeBlendNodeWeights(const BlendNode& node, BlendTreeScratch& scratch, float* childWeights, float x, float y);

// x must already lie within the first and last thresholds.
float Blend1DWeight(const float* thresholds, uint32_t count, uint32_t child, float x);
void Blend1DWeights(const Blend1DData& data, float* weights, float x);
void Blend2DSimpleDirectionalWeights(const Blend2DData& data, float* weights, float x, float y);
void Blend2DFreeformDirectionalWeights(const Blend2DData& data, float* weights, BlendVector2* polarOffsets, float x,
                                       float y);
float FreeformDirectionalPairWeight(const Blend2DData& data, const BlendVector2* polarOffsets, uint32_t i, uint32_t j,
                                    BlendVector2 input);
void Blend2DFreeformCartesianWeights(const Blend2DData& data, float* weights, BlendVector2* offsets, float x, float y);
} // namespace kinetra
