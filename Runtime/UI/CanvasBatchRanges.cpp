#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTree.h"
#include "Runtime/Transform/WorldMatrixWalk.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace canvasbatchrangesdetail
{
constexpr size_t kMaxVertices = 65536;

bool SameKey(const CanvasBatch& a, const CanvasBatch& b)
{
    return a.materialID == b.materialID && a.textureID == b.textureID && a.alphaTextureID == b.alphaTextureID &&
           a.clipping == b.clipping && (!a.clipping || a.clipRect == b.clipRect);
}
} // namespace canvasbatchrangesdetail

// One range of the root's children. The calling thread walks the first into the root's own geometry;
// each other one is walked into the arrays here, then placed at its first vertex, index and depth.
struct CanvasBatchBuilder::Range
{
    dynamic_array<UIVertex> vertices{kMemGeometry};
    dynamic_array<uint16_t> indices{kMemGeometry};
    dynamic_array<CanvasBatch> batches{kMemRenderer};
    dynamic_array<CanvasRenderer*> drawn{kMemRenderer};
    CanvasBatchBuilder builder{vertices, indices, batches};
    size_t firstChild = 0;
    size_t endChild = 0;
    uint32_t firstVertex = 0;
    uint32_t firstIndex = 0;
    int32_t firstDepth = 0;
    // A range no worker took first is walked by the caller while it waits.
    bool walkedByCaller = false;
};

CanvasBatchBuilder::~CanvasBatchBuilder() = default;

int CanvasBatchBuilder::RangeCount(const Transform& root)
{
    const TransformTree* tree = root.GetTree();
    const int workers = GetJobWorkerCount();
    if (tree == nullptr || workers == 0)
        return 1;
    const uint32_t transforms = tree->subtreeSizes[root.GetNodeIndex()];
    if (transforms < kMinimumTransformsToSplit)
        return 1;
    // As the engine splits its other work: more ranges than threads, so that a thread that finishes
    // early takes another.
    const int ranges =
        ComputeJobCountForWorkers(workers, static_cast<int>(transforms), static_cast<int>(kMinimumTransformsPerRange));
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(ranges), root.GetChildrenCount()));
}

bool CanvasBatchBuilder::BuildChildrenInRanges(const Transform& root, float alpha, int rangeCount)
{
    if (m_Ranges == nullptr)
    {
        m_Ranges.reset(new (std::nothrow) Range[kMaxJobRanges]);
        if (m_Ranges == nullptr)
            return false;
    }
    // The children in ranges of about equal counts.
    const size_t childCount = root.GetChildrenCount();
    for (int k = 0; k < rangeCount; ++k)
    {
        m_Ranges[k].firstChild = childCount * static_cast<size_t>(k) / static_cast<size_t>(rangeCount);
        m_Ranges[k].endChild = childCount * static_cast<size_t>(k + 1) / static_cast<size_t>(rangeCount);
    }
    m_RangeAlpha = alpha;
    m_Caller = std::this_thread::get_id();
    JobGroupHandle walks;
    ScheduleParallelJob(walks, &CanvasBatchBuilder::WalkRangeJob, this, rangeCount - 1, nullptr, kJobFlagImmediate);
    // The first range goes straight into the root's geometry, where one walk puts it. A renderer past
    // the index range is left to the walk in one piece to report.
    m_ReportedOverflow = true;
    m_Walk->Enter(root);
    Transform* const* children = root.GetChildren().data();
    VisitChildren(children, m_Ranges[0].firstChild, m_Ranges[0].endChild, alpha);
    m_Walk->Leave();
    WaitForJobGroup(walks);
    if (m_RangeFailed)
        return false;

    size_t vertices = m_Vertices.size();
    size_t indices = m_Indices.size();
    size_t workerVertices = 0;
    for (int k = 1; k < rangeCount; ++k)
    {
        Range& range = m_Ranges[k];
        if (range.builder.m_RangeFailed)
            return false;
        if (!range.walkedByCaller)
            workerVertices += range.vertices.size();
        range.firstVertex = static_cast<uint32_t>(vertices);
        range.firstIndex = static_cast<uint32_t>(indices);
        range.firstDepth = m_Depth;
        vertices += range.vertices.size();
        indices += range.indices.size();
        m_Depth += static_cast<int32_t>(range.drawn.size());
    }
    // One walk would have left out the renderers past the limit, which a range cannot tell.
    if (vertices > canvasbatchrangesdetail::kMaxVertices || !m_Vertices.resize(vertices) || !m_Indices.resize(indices))
        return false;
    m_CallerVertexShare =
        vertices != 0 ? 1.0f - static_cast<float>(workerVertices) / static_cast<float>(vertices) : 1.0f;
    JobGroupHandle places;
    ScheduleParallelJob(places, &CanvasBatchBuilder::PlaceRangeJob, this, rangeCount - 2, nullptr, kJobFlagImmediate);
    PlaceRange(m_Ranges[1]);
    for (int k = 1; k < rangeCount; ++k)
        JoinBatches(m_Ranges[k]);
    WaitForJobGroup(places);
    return !m_RangeFailed;
}

void CanvasBatchBuilder::WalkRangeJob(void* userData, unsigned index)
{
    auto& builder = *static_cast<CanvasBatchBuilder*>(userData);
    builder.WalkRange(builder.m_Ranges[index + 1]);
}

void CanvasBatchBuilder::PlaceRangeJob(void* userData, unsigned index)
{
    const auto& builder = *static_cast<const CanvasBatchBuilder*>(userData);
    builder.PlaceRange(builder.m_Ranges[index + 2]);
}

void CanvasBatchBuilder::WalkRange(Range& range) const
{
    range.walkedByCaller = std::this_thread::get_id() == m_Caller;
    CanvasBatchBuilder& walker = range.builder;
    walker.Reset(*m_Root);
    range.drawn.clear();
    walker.m_Drawn = &range.drawn;
    WorldMatrixWalk walk(*m_Root);
    walk.Enter(*m_Root);
    walker.m_Walk = &walk;
    Transform* const* children = m_Root->GetChildren().data();
    walker.VisitChildren(children, range.firstChild, range.endChild, m_RangeAlpha);
    walker.m_Walk = nullptr;
}

// Copies the range's geometry into its place, its indices moved past the vertices before it, and tells
// its renderers their depths.
void CanvasBatchBuilder::PlaceRange(const Range& range) const
{
    if (!range.vertices.empty())
        std::memcpy(m_Vertices.data() + range.firstVertex, range.vertices.data(),
                    range.vertices.size() * sizeof(UIVertex));
    OffsetIndices(range.indices.data(), static_cast<uint32_t>(range.indices.size()), range.firstVertex,
                  m_Indices.data() + range.firstIndex);
    for (size_t i = 0; i < range.drawn.size(); ++i)
        range.drawn[i]->SyncedIntoBatch(range.firstDepth + static_cast<int32_t>(i));
}

// The range's batches after those before it; its first joins the last one before it where one walk
// would have kept adding to that.
void CanvasBatchBuilder::JoinBatches(const Range& range)
{
    for (const CanvasBatch& local : range.batches)
    {
        CanvasBatch batch = local;
        batch.firstVertex += range.firstVertex;
        batch.firstIndex += range.firstIndex;
        if (!m_Batches.empty() && canvasbatchrangesdetail::SameKey(m_Batches.back(), batch))
        {
            CanvasBatch& last = m_Batches.back();
            const uint32_t end = std::max(last.firstVertex + last.vertexCount, batch.firstVertex + batch.vertexCount);
            last.firstVertex = std::min(last.firstVertex, batch.firstVertex);
            last.vertexCount = end - last.firstVertex;
            last.indexCount += batch.indexCount;
        }
        else if (!m_Batches.push_back(batch))
            m_RangeFailed = true;
    }
}
} // namespace UI
