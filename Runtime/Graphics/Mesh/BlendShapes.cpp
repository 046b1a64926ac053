#include "Runtime/Graphics/Mesh/BlendShapes.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"

namespace blendshapesdetail
{
void AddFrame(BlendShapeFrameWeights& result, int32_t frame, float weight)
{
    if (weight <= kBlendShapeWeightEpsilon)
        return;
    result.frames[result.count] = frame;
    result.weights[result.count] = std::min(weight, 1.0f);
    ++result.count;
}

void AddScaled(uint8_t* vertex, const Vector3f& delta, float weight)
{
    float v[3];
    std::memcpy(v, vertex, sizeof(v));
    v[0] += weight * delta.x;
    v[1] += weight * delta.y;
    v[2] += weight * delta.z;
    std::memcpy(vertex, v, sizeof(v));
}

bool FrameFits(const BlendShapeData& data, int32_t frame)
{
    if (frame < 0 || size_t(frame) >= data.shapes.size() || size_t(frame) >= data.fullWeights.size())
        return false;
    const MeshBlendShape& shape = data.shapes[frame];
    return shape.firstVertex <= data.vertices.size() && shape.vertexCount <= data.vertices.size() - shape.firstVertex;
}
// Runs visit(frame, weight) for every frame the record's channels apply.
template <class Visit> void ForEachAppliedFrame(const SkinMeshInfo& info, Visit visit)
{
    if (info.blendShapes == nullptr)
        return;
    const BlendShapeData& data = *info.blendShapes;
    const int32_t channels = std::min<int32_t>(info.blendShapeCount, int32_t(data.channels.size()));
    for (int32_t c = 0; c < channels; ++c)
    {
        const float w = info.blendShapeWeights[c];
        if (!(w > kBlendShapeWeightEpsilon))
            continue;
        const BlendShapeFrameWeights chosen = ChooseBlendShapeFrames(data, data.channels[c], w);
        for (int i = 0; i < chosen.count; ++i)
            visit(data.shapes[chosen.frames[i]], chosen.weights[i]);
    }
}
} // namespace blendshapesdetail

BlendShapeFrameWeights ChooseBlendShapeFrames(const BlendShapeData& data, const MeshBlendShapeChannel& channel,
                                              float weight)
{
    using namespace blendshapesdetail;
    BlendShapeFrameWeights result;
    const int32_t first = channel.frameIndex;
    const int32_t last = first + channel.frameCount - 1;
    if (channel.frameCount <= 0 || !FrameFits(data, first) || !FrameFits(data, last))
        return result;
    const float* full = data.fullWeights.data();
    if (weight < full[first] || channel.frameCount == 1)
    {
        AddFrame(result, first, weight / full[first]);
        return result;
    }
    int32_t k = first;
    while (k + 1 < last && full[k + 1] < weight)
        ++k;
    const float span = full[k + 1] - full[k];
    // Two frames at one full weight leave nothing to interpolate: the later one holds.
    if (!(span > 0.0f))
    {
        AddFrame(result, k + 1, 1.0f);
        return result;
    }
    const float t = (weight - full[k]) / span;
    AddFrame(result, k, 1.0f - t);
    AddFrame(result, k + 1, t);
    return result;
}

void ApplyBlendShapes(const SkinMeshInfo& info, void* destination)
{
    using namespace blendshapesdetail;
    uint8_t* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, info.source, size_t(info.vertexCount) * info.sourceStride);
    ForEachAppliedFrame(info,
                        [&](const MeshBlendShape& shape, float x)
                        {
                            const bool normals = info.skinNormals && shape.hasNormals;
                            const bool tangents = normals && info.skinTangents && shape.hasTangents;
                            for (uint32_t v = shape.firstVertex; v < shape.firstVertex + shape.vertexCount; ++v)
                            {
                                const BlendShapeVertex& delta = info.blendShapes->vertices[v];
                                if (delta.index >= info.vertexCount)
                                    continue;
                                uint8_t* vertex = out + size_t(delta.index) * info.sourceStride;
                                AddScaled(vertex, delta.vertex, x);
                                if (normals)
                                    AddScaled(vertex + info.normalOffset, delta.normal, x);
                                if (tangents)
                                    AddScaled(vertex + info.tangentOffset, delta.tangent, x);
                            }
                        });
}

void ApplyBlendShapesAtVertices(const SkinMeshInfo& info, const uint32_t (&vertices)[4], Vector3f (&positions)[4],
                                Vector3f* normals)
{
    using namespace blendshapesdetail;
    ForEachAppliedFrame(info,
                        [&](const MeshBlendShape& shape, float x)
                        {
                            const BlendShapeVertex* first = info.blendShapes->vertices.data() + shape.firstVertex;
                            const BlendShapeVertex* last = first + shape.vertexCount;
                            for (int i = 0; i < 4; ++i)
                            {
                                const BlendShapeVertex* found = std::lower_bound(
                                    first, last, vertices[i],
                                    [](const BlendShapeVertex& entry, uint32_t index) { return entry.index < index; });
                                if (found == last || found->index != vertices[i])
                                    continue;
                                positions[i] += found->vertex * x;
                                if (normals != nullptr && shape.hasNormals)
                                    normals[i] += found->normal * x;
                            }
                        });
}
