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

// Skinning kernels: each vertex is transformed by the weighted sum of its bones' matrices (all
// sixteen components, weights used as given: no normalisation, zero weights not skipped). The
// position is transformed as a point, the normal and tangent xyz as directions; the tangent's w is
// copied. Source and destination share one packed layout:
//   kSkinPositions  position                    12 bytes
//   kSkinNormals    position, normal            24 bytes
//   kSkinTangents   position, normal, tangent   40 bytes
// Every whole vertex between source and sourceEnd is skinned, with influences[i] for vertex i.
//
// Bone indices come from mesh data and are checked against boneCount before anything is written:
// when any influence names a bone outside the array, the kernel reports the first such vertex,
// writes nothing and returns false. A batch is skinned entirely or not at all, so a bad mesh never
// leaves a half-deformed vertex buffer behind. Nothing is written past the last output vertex.
// A vertex's result does not depend on its place in the batch nor on the batch's size.
// Any thread; the kernels keep no state.
using SkinVerticesKernel = bool (*)(const Matrix4x4f* bones, uint32_t boneCount, const void* source,
                                    const void* sourceEnd, const void* influences, void* destination);

constexpr int kSkinPositions = 0;
constexpr int kSkinNormals = 1;
constexpr int kSkinTangents = 2;
constexpr int kSkinLayoutCount = 3;

// Rows of the kernel table by bones per vertex.
constexpr int kSkinOneBone = 0;
constexpr int kSkinTwoBones = 1;
constexpr int kSkinFourBones = 2;
constexpr int kSkinBoneRowCount = 3;

using SkinVerticesTable = SkinVerticesKernel[kSkinBoneRowCount][kSkinLayoutCount];

// The kernels to use: the AVX2/FMA set where the processor has it (asked once), else the SSE2 set.
extern const SkinVerticesTable& SkinVerticesNeon;
// SSE2, on every x86-64 processor: four vertices at a time, one per lane, each blended and
// transformed with separate multiplies and adds.
extern const SkinVerticesTable& SkinVerticesSse2;
// AVX2 and FMA, only where SkinVerticesHaveAvx2Fma(): one vertex at a time, its bones blended across
// all sixteen entries at once and its vectors transformed as columns. Fused multiply-adds round once
// per product and sum, so results may differ from the SSE2 set in the last bits.
extern const SkinVerticesTable& SkinVerticesAvx2Fma;
bool SkinVerticesHaveAvx2Fma();
