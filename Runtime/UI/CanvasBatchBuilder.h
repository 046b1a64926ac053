#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/UI/CanvasBatch.h"

struct ClassTypeRecord;
class SharedMeshData;
class Transform;
class WorldMatrixWalk;

namespace UI
{
class CanvasRenderer;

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
                       dynamic_array<CanvasBatch>& batches);

    void Build(Transform& root, float alpha);

private:
    // What a mesh offers every renderer drawing it, found once for each run of renderers that share it:
    // its channels and the sub-meshes that can be drawn at all. Positions are null when absent or of
    // another form; a missing colour reads as white and missing coordinates as zero, at stride 0.
    struct MeshSource
    {
        const SharedMeshData* mesh = nullptr;
        uint32_t vertexCount = 0;
        const uint8_t* positions = nullptr;
        const uint8_t* colors = nullptr;
        const uint8_t* texCoords = nullptr;
        uint32_t positionStride = 0;
        uint32_t colorStride = 0;
        uint32_t texCoordStride = 0;
        // Bit s: sub-mesh s is a non-empty triangle list whose indices lie inside the buffer and the vertices.
        uint32_t drawableSubMeshes = 0;
    };

    const MeshSource& SourceOf(const SharedMeshData& mesh)
    {
        return m_Source.mesh == &mesh ? m_Source : ReadSource(mesh);
    }
    const MeshSource& ReadSource(const SharedMeshData& mesh);
    void Visit(Transform& transform, float alpha);
    // The renderer's first vertex, or -1 when it draws nothing.
    int64_t AddRenderer(CanvasRenderer& renderer, const Transform& transform, float alpha);
    // Appends one sub-mesh's indices drawn with the material; false when it draws nothing.
    bool AppendSubMesh(const CanvasRenderer& renderer, const MeshSource& source, size_t subMeshIndex, int32_t material,
                       uint32_t base);

    dynamic_array<UIVertex>& m_Vertices;
    dynamic_array<uint16_t>& m_Indices;
    dynamic_array<CanvasBatch>& m_Batches;
    const ClassTypeRecord& m_CanvasType;
    const ClassTypeRecord& m_GroupType;
    const ClassTypeRecord& m_RendererType;
    MeshSource m_Source;
    const Transform* m_Root = nullptr;
    WorldMatrixWalk* m_Walk = nullptr;
    int32_t m_Depth = 0;
    bool m_ReportedOverflow = false;
};
} // namespace UI
