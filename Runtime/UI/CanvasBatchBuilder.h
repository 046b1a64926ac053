#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/UI/CanvasBatch.h"

class SharedMeshData;
class Transform;

namespace UI
{
// Gathers the canvas renderers at and below a batch owner's transform in hierarchy order into one
// geometry, in world space, with one batch per run of equal material, texture, alpha texture and clip;
// the parts below other batch owners are theirs. The given alpha is what the groups above hand down.
// Each renderer is told its depth (or -1 when it draws nothing) and its change mask clears. Renderers
// beyond the 16-bit index range are left out with an error. A renderer with a pop instruction draws its
// geometry again with its pop materials after its children. The arrays keep their capacity.
class CanvasBatchBuilder
{
public:
    CanvasBatchBuilder(dynamic_array<UIVertex>& vertices, dynamic_array<uint16_t>& indices,
                       dynamic_array<CanvasBatch>& batches)
        : m_Vertices(vertices), m_Indices(indices), m_Batches(batches)
    {
    }

    void Build(Transform& root, float alpha);

private:
    void Visit(Transform& transform, float alpha);
    // The renderer's first vertex, or -1 when it draws nothing.
    int64_t AddRenderer(class CanvasRenderer& renderer, const Transform& transform, float alpha);
    // Appends one sub-mesh's indices drawn with the material; false when it draws nothing.
    bool AppendSubMesh(const class CanvasRenderer& renderer, const SharedMeshData& mesh, size_t subMeshIndex,
                       int32_t material, uint32_t base);

    dynamic_array<UIVertex>& m_Vertices;
    dynamic_array<uint16_t>& m_Indices;
    dynamic_array<CanvasBatch>& m_Batches;
    const Transform* m_Root = nullptr;
    int32_t m_Depth = 0;
    bool m_ReportedOverflow = false;
};
} // namespace UI
