#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"

// One skinning batch over interleaved vertices of any stride, for the layouts the vector kernels do not
// take. The influences' kind gives the bones per vertex. Offsets are the same in source and destination; -1 when the
// vertex has no such channel.
struct StridedSkinBatch
{
    const Matrix4x4f* bones = nullptr;
    uint32_t boneCount = 0;
    SkinInfluences influences;
    const void* source = nullptr;
    uint32_t sourceStride = 0;
    void* destination = nullptr;
    uint32_t destinationStride = 0;
    uint32_t vertexCount = 0;
    int32_t normalOffset = -1;
    int32_t tangentOffset = -1;
    bool skinNormals = false;
    bool skinTangents = false;
};

constexpr uint32_t kMaxStridedSkinStride = 256;

// The general skinning fallback: each vertex is copied, then its position (as a point), its normal and,
// with normals, its tangent (as directions) are replaced by the weighted sum of its bones' matrices
// applied to them; every fourth float is kept. Tangents without normals skin positions only. Vectors are
// written as four floats; the last vertex goes through the stack, so that nothing is written past the
// destination's last vertex. Refuses, writing nothing, with an error, when the influences do not fit the
// batch (see SkinVerticesKernel) or a stride is not between 16 and kMaxStridedSkinStride bytes or
// cannot hold a channel's four floats. Any thread.
bool SkinVerticesStrided(const StridedSkinBatch& batch);
