#pragma once
#include <cstdint>
#include <memory>
#include <thread>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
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
//
// A large owner's children are walked in ranges, the calling thread walking the first and jobs the
// others. Each range writes straight into the owner's geometry, at the place and with the depths its
// counts of the last rebuild give it, so that a rebuild of the same layout copies nothing; a range laid
// out elsewhere this time is then moved, and one that outgrew its room is copied in from its own arrays,
// until every range lies where one walk would have put it. Kept by its canvas, so that the ranges'
// counts and arrays are kept too. Main thread; the range jobs only read the hierarchy and write their
// own renderers and their own part of the geometry.
class CanvasBatchBuilder
{
public:
    // An owner with fewer transforms below it, or no worker to share them with, is walked in one piece.
    static constexpr uint32_t kMinimumTransformsToSplit = 4096;
    static constexpr uint32_t kMinimumTransformsPerRange = 1024;

    CanvasBatchBuilder(dynamic_array<UIVertex>& vertices, dynamic_array<uint16_t>& indices,
                       dynamic_array<CanvasBatch>& batches);
    ~CanvasBatchBuilder();
    CanvasBatchBuilder(const CanvasBatchBuilder&) = delete;
    CanvasBatchBuilder& operator=(const CanvasBatchBuilder&) = delete;

    void Build(Transform& root, float alpha);
    // The share of the last build's vertices that the calling thread made itself: 1 for a walk in one
    // piece, less where workers walked ranges.
    float GetCallerVertexShare() const { return m_CallerVertexShare; }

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

    // The tinted colours of the last small mesh drawn, with the tint they were made for: renderers of
    // one element kind mostly share a mesh and a colour, and then share the colours too.
    static constexpr uint32_t kTintsKept = 64;
    struct Tints
    {
        const SharedMeshData* mesh = nullptr;
        ColorRGBAf color;
        float alpha = 0.0f;
        uint32_t bytes[kTintsKept];
    };

    struct Range;
    // What the walk takes from a transform: its renderer, and the alpha its children inherit.
    struct Node
    {
        CanvasRenderer* renderer;
        float alpha;
    };

    const MeshSource& SourceOf(const SharedMeshData& mesh)
    {
        return m_Source.mesh == &mesh ? m_Source : ReadSource(mesh);
    }
    const MeshSource& ReadSource(const SharedMeshData& mesh);
    void Reset(const Transform& root);
    // False when nothing at or below the transform is this walk's to draw.
    bool Open(Transform& transform, float alpha, Node& node) const;
    void Visit(Transform& transform, float alpha);
    // Visits the children from first to end, each with the alpha.
    void VisitChildren(Transform* const* children, size_t first, size_t end, float alpha);
    void DrawPopInstruction(const CanvasRenderer& renderer, int64_t base);
    // Ranges to walk the root's children in; below 2 the root is walked in one piece.
    static int RangeCount(const Transform& root);
    // Appends the root's children, walked in ranges; false when the ranges cannot stand for one walk
    // (too many vertices, no memory), and the root is then to be walked in one piece.
    bool BuildChildrenInRanges(const Transform& root, float alpha, int rangeCount);
    void WalkRange(Range& range) const;
    // Moves or copies each range's geometry to where one walk puts it and tells its renderers their
    // depths where they differ from those it was walked with.
    void PlaceRanges(int rangeCount);
    void JoinBatches(const Range& range);
    static void WalkRangeJob(void* userData, unsigned index);
    // The renderer's first vertex, or -1 when it draws nothing.
    int64_t AddRenderer(CanvasRenderer& renderer, const Transform& transform, float alpha);
    // Appends one sub-mesh's indices drawn with the material; false when it draws nothing.
    bool AppendSubMesh(const CanvasRenderer& renderer, const MeshSource& source, size_t subMeshIndex, int32_t material,
                       uint32_t base);

    // Each index plus the base, in 16 bits.
    static void OffsetIndices(const uint16_t* source, uint32_t count, uint32_t base, uint16_t* destination);
    // The same in place.
    static void ShiftIndices(uint16_t* indices, size_t count, uint32_t base);

    dynamic_array<UIVertex>& m_Vertices;
    dynamic_array<uint16_t>& m_Indices;
    dynamic_array<CanvasBatch>& m_Batches;
    const ClassTypeRecord& m_CanvasType;
    const ClassTypeRecord& m_GroupType;
    const ClassTypeRecord& m_RendererType;
    MeshSource m_Source;
    Tints m_Tints;
    const Transform* m_Root = nullptr;
    WorldMatrixWalk* m_Walk = nullptr;
    int32_t m_Depth = 0;
    // Added to every index written: a range's first vertex in the owner's geometry.
    uint32_t m_IndexBase = 0;
    bool m_ReportedOverflow = false;
    // A range's walk: its drawn renderers in depth order, told their depths again should the range lie
    // elsewhere; a renderer it cannot draw as one walk would, for want of room or memory, fails the range.
    dynamic_array<CanvasRenderer*>* m_Drawn = nullptr;
    bool m_RangeFailed = false;
    // Made for the first root walked in ranges.
    std::unique_ptr<Range[]> m_Ranges;
    // What the root's children inherit, for the range walks.
    float m_RangeAlpha = 1.0f;
    std::thread::id m_Caller;
    float m_CallerVertexShare = 1.0f;
};
} // namespace UI
