#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Matrix4x4.h"

// Per-vertex bone influence records as meshes store them, one per vertex, consecutive.
struct BoneInfluence1
{
    uint32_t boneIndex;
};

struct BoneInfluence2
{
    float weight[2];
    uint32_t boneIndex[2];
};

struct BoneInfluence4
{
    float weight[4];
    uint32_t boneIndex[4];
};

static_assert(std::is_standard_layout_v<BoneInfluence1> && sizeof(BoneInfluence1) == 4);
static_assert(std::is_standard_layout_v<BoneInfluence2> && sizeof(BoneInfluence2) == 16 &&
              offsetof(BoneInfluence2, boneIndex) == 8);
static_assert(std::is_standard_layout_v<BoneInfluence4> && sizeof(BoneInfluence4) == 32 &&
              offsetof(BoneInfluence4, boneIndex) == 16);

constexpr int kSkinPositions = 0;
constexpr int kSkinNormals = 1;
constexpr int kSkinTangents = 2;
constexpr int kSkinLayoutCount = 3;

// Rows of the kernel table by bones per vertex.
constexpr int kSkinOneBone = 0;
constexpr int kSkinTwoBones = 1;
constexpr int kSkinFourBones = 2;
constexpr int kSkinBoneRowCount = 3;

// A mesh's influence records (one row's kind, consecutive) with their largest bone index, measured
// once when the records are made or changed, so that skinning them every frame checks its palette in
// constant time. The view does not own the records; it is valid while they stay unchanged: measure
// again after changing them. An empty view has no records.
class SkinInfluences
{
public:
    SkinInfluences() = default;
    // Scans count records of the row's kind (kSkinOneBone, kSkinTwoBones or kSkinFourBones); another
    // row gives an empty view.
    static SkinInfluences Measure(const void* records, size_t count, int boneRow);

    const void* Records() const { return m_Records; }
    size_t Count() const { return m_Count; }
    int BoneRow() const { return m_BoneRow; }
    // The largest bone index of the records; 0 when there are none.
    uint32_t LargestBoneIndex() const { return m_LargestBoneIndex; }

private:
    SkinInfluences(const void* records, size_t count, int boneRow, uint32_t largestBoneIndex)
        : m_Records(records), m_Count(count), m_BoneRow(boneRow), m_LargestBoneIndex(largestBoneIndex)
    {
    }

    const void* m_Records = nullptr;
    size_t m_Count = 0;
    int m_BoneRow = kSkinOneBone;
    uint32_t m_LargestBoneIndex = 0;
};

// Skinning kernels: each vertex is transformed by the weighted sum of its bones' matrices (all
// sixteen components, weights used as given: no normalisation, zero weights not skipped). The
// position is transformed as a point, the normal and tangent xyz as directions; the tangent's w is
// copied. Source and destination share one packed layout:
//   kSkinPositions  position                    12 bytes
//   kSkinNormals    position, normal            24 bytes
//   kSkinTangents   position, normal, tangent   40 bytes
// Every whole vertex between source and sourceEnd is skinned, with influence record i for vertex i.
//
// A batch is skinned entirely or not at all, so a bad mesh never leaves a half-deformed vertex buffer
// behind: the kernel reports the fault, writes nothing and returns false when the influences are of
// another row's kind, hold fewer records than there are vertices, or name a bone outside the
// bones array (the first such vertex is reported). Nothing is written past the last output vertex.
// A vertex's result does not depend on its place in the batch nor on the batch's size.
// Any thread; the kernels keep no state.
using SkinVerticesKernel = bool (*)(const Matrix4x4f* bones, uint32_t boneCount, const void* source,
                                    const void* sourceEnd, const SkinInfluences& influences, void* destination);

using SkinVerticesTable = SkinVerticesKernel[kSkinBoneRowCount][kSkinLayoutCount];

// The kernels to use: the AVX2/FMA set where the processor has it (asked once), else the SSE2 set.
extern const SkinVerticesTable& SkinVerticesNeon;
// SSE2, on every x86-64 processor: four vertices at a time, one per lane, each blended and
// transformed with separate multiplies and adds.
extern const SkinVerticesTable& SkinVerticesSse2;
// AVX2 and FMA, only where SkinVerticesHaveAvx2Fma(): each vertex's bones blended across all sixteen
// entries at once and its vectors transformed as columns, tangent-space vertices two at a time, one
// per half of each register. Fused multiply-adds round once per product and sum, so results may differ
// from the SSE2 set in the last bits.
extern const SkinVerticesTable& SkinVerticesAvx2Fma;
bool SkinVerticesHaveAvx2Fma();
