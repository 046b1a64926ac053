#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Graphics/Mesh/BlendShapeData.h"

struct SkinMeshInfo;

// Weights at or below this do nothing.
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

// The frames a channel weight applies and how strongly: one or two entries, each weight clamped to at
// most 1 and dropped at or below the epsilon. A weight below the first frame's full weight (or a
// channel of one frame) scales the first frame; otherwise the weight is interpolated between the two
// frames around it, and one at or past the last full weight applies the last frame fully.
struct BlendShapeFrameWeights
{
    int32_t frames[2];
    float weights[2];
    int count = 0;
};

BlendShapeFrameWeights ChooseBlendShapeFrames(const BlendShapeData& data, const MeshBlendShapeChannel& channel,
                                              float weight);

// Copies the record's source vertices to the destination and adds every applying channel's deltas to
// positions, and to normals and tangents where the record has them and the frame does. Channels, frames
// and vertices that lie outside the blend-shape data or the vertex count are skipped.
void ApplyBlendShapes(const SkinMeshInfo& info, void* destination);

// The same channels and frame weights at four sampled vertices (particle emission from a skinned shape):
// each frame's deltas for those vertices, found by binary search on their vertex index (frames keep their
// entries sorted by it), are added to the four position sums, and to the four normal sums when normals is
// not null and the frame has normals.
void ApplyBlendShapesAtVertices(const SkinMeshInfo& info, const uint32_t (&vertices)[4], Vector3f (&positions)[4],
                                Vector3f* normals);
