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

// One range of the root's children. Its arrays wrap its room in the root's geometry, as many vertices
// and indices as it had the last time, and are left behind for arrays of its own should it outgrow it.
struct CanvasBatchBuilder::Range
{
    dynamic_array<UIVertex> vertices{kMemGeometry};
    dynamic_array<uint16_t> indices{kMemGeometry};
    dynamic_array<CanvasBatch> batches{kMemRenderer};
    dynamic_array<CanvasRenderer*> drawn{kMemRenderer};
    CanvasBatchBuilder builder{vertices, indices, batches};
    size_t firstChild = 0;
    size_t endChild = 0;
    // Where the range was walked: its room's first vertex, index and depth, its indices numbered from
    // that vertex and its renderers told depths from that one.
    uint32_t roomVertex = 0;
    uint32_t roomIndex = 0;
    int32_t roomDepth = 0;
    // Where one walk puts it.
    uint32_t firstVertex = 0;
    uint32_t firstIndex = 0;
    int32_t firstDepth = 0;
    // The room's size: the counts of the range's last walk.
    uint32_t roomVertices = 0;
    uint32_t roomIndices = 0;
    uint32_t roomDrawn = 0;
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
    // The children in ranges of about equal counts, each given its room after the root's own geometry.
    const size_t childCount = root.GetChildrenCount();
    size_t vertices = m_Vertices.size();
    size_t indices = m_Indices.size();
    int32_t depth = m_Depth;
    for (int k = 0; k < rangeCount; ++k)
    {
        Range& range = m_Ranges[k];
        range.firstChild = childCount * static_cast<size_t>(k) / static_cast<size_t>(rangeCount);
        range.endChild = childCount * static_cast<size_t>(k + 1) / static_cast<size_t>(rangeCount);
        range.roomVertex = static_cast<uint32_t>(vertices);
        range.roomIndex = static_cast<uint32_t>(indices);
        range.roomDepth = depth;
        vertices += range.roomVertices;
        indices += range.roomIndices;
        depth += static_cast<int32_t>(range.roomDrawn);
    }
    if (!m_Vertices.resize(vertices) || !m_Indices.resize(indices))
        return false;
    for (int k = 0; k < rangeCount; ++k)
    {
        Range& range = m_Ranges[k];
        range.vertices.assign_external(m_Vertices.data() + range.roomVertex, 0, range.roomVertices);
        range.indices.assign_external(m_Indices.data() + range.roomIndex, 0, range.roomIndices);
    }
    m_RangeAlpha = alpha;
    m_Caller = std::this_thread::get_id();
    JobGroupHandle walks;
    ScheduleParallelJob(walks, &CanvasBatchBuilder::WalkRangeJob, this, rangeCount - 1, nullptr, kJobFlagImmediate);
    WalkRange(m_Ranges[0]);
    WaitForJobGroup(walks);

    // Where one walk puts each range, after the root's own geometry.
    vertices = m_Ranges[0].roomVertex;
    indices = m_Ranges[0].roomIndex;
    depth = m_Ranges[0].roomDepth;
    size_t workerVertices = 0;
    for (int k = 0; k < rangeCount; ++k)
    {
        Range& range = m_Ranges[k];
        if (range.builder.m_RangeFailed)
            return false;
        if (!range.walkedByCaller)
            workerVertices += range.vertices.size();
        range.firstVertex = static_cast<uint32_t>(vertices);
        range.firstIndex = static_cast<uint32_t>(indices);
        range.firstDepth = depth;
        vertices += range.vertices.size();
        indices += range.indices.size();
        depth += static_cast<int32_t>(range.drawn.size());
    }
    // One walk would have left out the renderers past the limit, which a range cannot tell.
    if (vertices > canvasbatchrangesdetail::kMaxVertices || !m_Vertices.resize(vertices) || !m_Indices.resize(indices))
        return false;
    m_Depth = depth;
    m_CallerVertexShare =
        vertices != 0 ? 1.0f - static_cast<float>(workerVertices) / static_cast<float>(vertices) : 1.0f;
    PlaceRanges(rangeCount);
    for (int k = 0; k < rangeCount; ++k)
    {
        Range& range = m_Ranges[k];
        JoinBatches(range);
        range.roomVertices = static_cast<uint32_t>(range.vertices.size());
        range.roomIndices = static_cast<uint32_t>(range.indices.size());
        range.roomDrawn = static_cast<uint32_t>(range.drawn.size());
    }
    return !m_RangeFailed;
}

void CanvasBatchBuilder::WalkRangeJob(void* userData, unsigned index)
{
    auto& builder = *static_cast<CanvasBatchBuilder*>(userData);
    builder.WalkRange(builder.m_Ranges[index + 1]);
}

void CanvasBatchBuilder::WalkRange(Range& range) const
{
    range.walkedByCaller = std::this_thread::get_id() == m_Caller;
    CanvasBatchBuilder& walker = range.builder;
    walker.Reset(*m_Root);
    walker.m_IndexBase = range.roomVertex;
    walker.m_Depth = range.roomDepth;
    range.drawn.clear();
    walker.m_Drawn = &range.drawn;
    WorldMatrixWalk walk(*m_Root);
    walk.Enter(*m_Root);
    walker.m_Walk = &walk;
    Transform* const* children = m_Root->GetChildren().data();
    walker.VisitChildren(children, range.firstChild, range.endChild, m_RangeAlpha);
    walker.m_Walk = nullptr;
}

void CanvasBatchBuilder::ShiftIndices(uint16_t* indices, size_t count, uint32_t base)
{
    for (size_t i = 0; i < count; ++i)
        indices[i] = static_cast<uint16_t>(indices[i] + base);
}

namespace canvasbatchrangesdetail
{
// Where a range's part of one of the root's arrays lies and where it goes, in elements.
template <class T> struct Span
{
    const dynamic_array<T>* part = nullptr;
    uint32_t room = 0;
    uint32_t first = 0;
    bool InRoom() const { return !part->owns_data(); }
};

// Moves each part still in its room to its first element; then fix places each part that outgrew its
// room and mends each moved one. A room lies wholly before the place of any part moving up into it,
// and that part moves up too: moving those from the last and then those moving down from the first
// overwrites no room before its part has left it. The outgrown parts come last, as their places may
// still have held other parts.
template <class T, class Fix> void Place(dynamic_array<T>& whole, const Span<T>* spans, int count, Fix fix)
{
    const auto move = [&](const Span<T>& span)
    {
        if (!span.part->empty())
            std::memmove(static_cast<void*>(whole.data() + span.first), whole.data() + span.room,
                         span.part->size() * sizeof(T));
    };
    for (int k = count - 1; k >= 0; --k)
    {
        if (spans[k].InRoom() && spans[k].first > spans[k].room)
            move(spans[k]);
    }
    for (int k = 0; k < count; ++k)
    {
        if (spans[k].InRoom() && spans[k].first < spans[k].room)
            move(spans[k]);
    }
    for (int k = 0; k < count; ++k)
        fix(spans[k], whole.data() + spans[k].first);
}
} // namespace canvasbatchrangesdetail

void CanvasBatchBuilder::PlaceRanges(int rangeCount)
{
    using canvasbatchrangesdetail::Place;
    using canvasbatchrangesdetail::Span;
    Span<UIVertex> vertexSpans[kMaxJobRanges];
    Span<uint16_t> indexSpans[kMaxJobRanges];
    uint32_t shifts[kMaxJobRanges];
    for (int k = 0; k < rangeCount; ++k)
    {
        const Range& range = m_Ranges[k];
        vertexSpans[k] = Span<UIVertex>{&range.vertices, range.roomVertex, range.firstVertex};
        indexSpans[k] = Span<uint16_t>{&range.indices, range.roomIndex, range.firstIndex};
        // The indices were numbered from the room's first vertex.
        shifts[k] = range.firstVertex - range.roomVertex;
    }
    Place(m_Vertices, vertexSpans, rangeCount,
          [](const Span<UIVertex>& span, UIVertex* placed)
          {
              if (!span.InRoom() && !span.part->empty())
                  std::memcpy(static_cast<void*>(placed), span.part->data(), span.part->size() * sizeof(UIVertex));
          });
    Place(m_Indices, indexSpans, rangeCount,
          [&](const Span<uint16_t>& span, uint16_t* placed)
          {
              const uint32_t shift = shifts[&span - indexSpans];
              if (!span.InRoom())
                  OffsetIndices(span.part->data(), static_cast<uint32_t>(span.part->size()), shift, placed);
              else if (shift != 0)
                  ShiftIndices(placed, span.part->size(), shift);
          });
    for (int k = 0; k < rangeCount; ++k)
    {
        const Range& range = m_Ranges[k];
        if (range.firstDepth != range.roomDepth)
        {
            for (size_t i = 0; i < range.drawn.size(); ++i)
                range.drawn[i]->SyncedIntoBatch(range.firstDepth + static_cast<int32_t>(i));
        }
    }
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
