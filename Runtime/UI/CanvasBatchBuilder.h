#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/UI/CanvasBatch.h"

class Transform;

namespace UI
{
// Gathers the canvas renderers at and below a batch owner's transform in hierarchy order into one
// geometry, in world space, with one batch per run of equal material, texture, alpha texture and clip;
// the parts below other batch owners are theirs. The given alpha is what the groups above hand down.
// Each renderer is told its depth (or -1 when it draws nothing) and its change mask clears. Renderers
// beyond the 16-bit index range are left out with an error. The arrays keep their capacity.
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
    void AddRenderer(class CanvasRenderer& renderer, const Transform& transform, float alpha);

    dynamic_array<UIVertex>& m_Vertices;
    dynamic_array<uint16_t>& m_Indices;
    dynamic_array<CanvasBatch>& m_Batches;
    const Transform* m_Root = nullptr;
    int32_t m_Depth = 0;
    bool m_ReportedOverflow = false;
};
} // namespace UI
