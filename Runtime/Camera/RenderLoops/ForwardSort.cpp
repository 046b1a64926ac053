#include <bit>
#include <cmath>
#include <cstdint>

#include "Runtime/Camera/RenderLoops/DrawOrderKeys.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/Shader.h"

namespace forwardsortdetail
{
// A three-way result: negative when a goes first, positive when b does, 0 when the step cannot tell.
template <class T> int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

struct Sides
{
    const RenderObjectRecord& ra;
    const RenderObjectRecord& rb;
    const RenderNode& na;
    const RenderNode& nb;
};

Sides SidesOf(const ForwardSortInputs& inputs, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const RenderObjectRecord& ra = inputs.objects[a.objectIndex];
    const RenderObjectRecord& rb = inputs.objects[b.objectIndex];
    return Sides{ra, rb, inputs.nodes->GetNode(uint32_t(ra.nodeIndex)), inputs.nodes->GetNode(uint32_t(rb.nodeIndex))};
}

uint32_t TopByte(float distance)
{
    return std::bit_cast<uint32_t>(distance) >> 24;
}

int FirstPassFirst(const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const bool fa = (a.flags & ForwardPassEntry::kFirstPass) != 0;
    const bool fb = (b.flags & ForwardPassEntry::kFirstPass) != 0;
    return fa == fb ? 0 : (fa ? -1 : 1);
}

// Statically batched objects go first, and among themselves by material, batch and sub-mesh. decided is
// false when the rule does not apply (neither is batched).
int StaticBatchOrder(const Sides& s, bool& decided)
{
    const bool ba = s.na.staticBatchSubMeshCount != 0;
    const bool bb = s.nb.staticBatchSubMeshCount != 0;
    decided = ba || bb;
    if (ba != bb)
        return ba ? -1 : 1;
    if (!ba)
        return 0;
    if (int c = Ascending(uint32_t(s.ra.materialKey), uint32_t(s.rb.materialKey)))
        return c;
    if (int c = Ascending(int32_t(s.na.meshId), int32_t(s.nb.meshId)))
        return c;
    return Ascending(s.na.staticBatchFirstSubMesh, s.nb.staticBatchFirstSubMesh);
}

int32_t ShaderID(const RenderObjectRecord& record)
{
    return record.shader != nullptr ? record.shader->GetInstanceID() : 0;
}

// The common tail of both orders after the distance step.
int MaterialTail(const Sides& s, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    if (int c = Ascending(LightmapPair(s.na), LightmapPair(s.nb)))
        return c;
    if (s.ra.shader != s.rb.shader)
        if (int c = Ascending(ShaderID(s.ra), ShaderID(s.rb)))
            return c;
    if (int c = Ascending(s.ra.materialKey, s.rb.materialKey))
        return c;
    return Ascending(a.flags & ForwardPassEntry::kPassIndexMask, b.flags & ForwardPassEntry::kPassIndexMask);
}

// The steps both orders take after their own leading keys: first passes, static batches, the
// distance's top byte when sorting by distance, then the material tail. decided is set when the batch
// rule settled the order; its result then stands even when 0.
int SharedMiddleOrder(const ForwardSortInputs& inputs, const Sides& s, const ForwardPassEntry& a,
                      const ForwardPassEntry& b, bool& decided)
{
    if (int c = FirstPassFirst(a, b))
        return c;
    const int batched = StaticBatchOrder(s, decided);
    if (decided)
        return batched;
    if (inputs.distanceSort)
        if (int c = Ascending(TopByte(s.ra.sortDistance), TopByte(s.rb.sortDistance)))
            return c;
    return MaterialTail(s, a, b);
}
} // namespace forwardsortdetail

namespace fsd = forwardsortdetail;

bool ForwardOpaqueLess(const ForwardSortInputs& inputs, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const fsd::Sides s = fsd::SidesOf(inputs, a, b);
    if (int c = fsd::Ascending(s.na.sortingKey, s.nb.sortingKey))
        return c < 0;
    if (int c = fsd::Ascending(s.ra.renderQueue, s.rb.renderQueue))
        return c < 0;
    bool decided = false;
    if (int c = fsd::SharedMiddleOrder(inputs, s, a, b, decided); c != 0 || decided)
        return c < 0;
    if (int c = fsd::Ascending(s.rb.batchKey, s.ra.batchKey))
        return c < 0;
    if (int c = fsd::Ascending(s.rb.sortDistance, s.ra.sortDistance))
        return c < 0;
    if (int c = fsd::Ascending(uint16_t(s.nb.canvasOrder), uint16_t(s.na.canvasOrder)))
        return c < 0;
    return a.objectIndex < b.objectIndex;
}

bool ForwardTransparentLess(const ForwardSortInputs& inputs, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const fsd::Sides s = fsd::SidesOf(inputs, a, b);
    if (int c = fsd::Ascending(s.na.sortingKey, s.nb.sortingKey))
        return c < 0;
    if (int c = fsd::Ascending(s.ra.renderQueue, s.rb.renderQueue))
        return c < 0;
    if (int c = fsd::Ascending(s.ra.sortDistance, s.rb.sortDistance))
        return c < 0;
    if (int c = fsd::Ascending(uint16_t(s.na.canvasOrder), uint16_t(s.nb.canvasOrder)))
        return c < 0;
    if (s.ra.materialKey != s.rb.materialKey)
        if (int c = fsd::Ascending(s.ra.materialIndex, s.rb.materialIndex))
            return c < 0;
    bool decided = false;
    if (int c = fsd::SharedMiddleOrder(inputs, s, a, b, decided); c != 0 || decided)
        return c < 0;
    return a.objectIndex < b.objectIndex;
}

namespace forwardsortdetail
{
// The opaque order's fields, as ForwardOpaqueLess compares them: sorting key, queue, first pass, static
// batching (whose own order is left to the comparison), distance band, lightmaps, shader, material,
// pass, then batch key, distance and canvas order descending.
enum OpaqueField
{
    kOpaqueSortingKey,
    kOpaqueQueue,
    kOpaqueLaterPass,
    kOpaqueUnbatched,
    kOpaqueBand,
    kOpaqueLightmaps,
    kOpaqueShader,
    kOpaqueMaterial,
    kOpaquePass,
    kOpaqueBatchKey,
    kOpaqueDistance,
    kOpaqueCanvasOrder,
    kOpaqueFieldCount
};

// The transparent order's fields up to the material index, which it asks only between materials: from
// there on the rules are not one field after another (nor, over three materials, always one order), so
// the key stops before them and the comparison's own sort decides its ties.
enum TransparentField
{
    kTransparentSortingKey,
    kTransparentQueue,
    kTransparentDistance,
    kTransparentCanvasOrder,
    kTransparentLaterRules,
    kTransparentFieldCount
};

void OpaqueFields(const ForwardSortInputs& inputs, const ForwardPassEntry& entry,
                  DrawOrderFields<kOpaqueFieldCount>& fields)
{
    const RenderObjectRecord& record = inputs.objects[entry.objectIndex];
    const RenderNode& node = inputs.nodes->GetNode(uint32_t(record.nodeIndex));
    uint32_t* v = fields.values;
    v[kOpaqueSortingKey] = node.sortingKey;
    v[kOpaqueQueue] = OrderedSigned(record.renderQueue);
    v[kOpaqueLaterPass] = (entry.flags & ForwardPassEntry::kFirstPass) != 0 ? 0 : 1;
    v[kOpaqueUnbatched] = node.staticBatchSubMeshCount != 0 ? 0 : 1;
    v[kOpaqueBand] = inputs.distanceSort ? TopByte(record.sortDistance) : 0;
    v[kOpaqueLightmaps] = LightmapPair(node);
    v[kOpaqueShader] = OrderedSigned(ShaderID(record));
    v[kOpaqueMaterial] = OrderedSigned(record.materialKey);
    v[kOpaquePass] = entry.flags & ForwardPassEntry::kPassIndexMask;
    v[kOpaqueBatchKey] = ~record.batchKey;
    v[kOpaqueDistance] = ~OrderedFloatBits(record.sortDistance);
    v[kOpaqueCanvasOrder] = uint16_t(~uint16_t(node.canvasOrder));
    fields.tie = uint32_t(entry.objectIndex);
    fields.prefix = node.staticBatchSubMeshCount != 0 ? kOpaqueUnbatched + 1
                    : std::isnan(record.sortDistance) ? kOpaqueDistance
                                                      : kOpaqueFieldCount;
}

void TransparentFields(const ForwardSortInputs& inputs, const ForwardPassEntry& entry,
                       DrawOrderFields<kTransparentFieldCount>& fields)
{
    const RenderObjectRecord& record = inputs.objects[entry.objectIndex];
    const RenderNode& node = inputs.nodes->GetNode(uint32_t(record.nodeIndex));
    uint32_t* v = fields.values;
    v[kTransparentSortingKey] = node.sortingKey;
    v[kTransparentQueue] = OrderedSigned(record.renderQueue);
    v[kTransparentDistance] = OrderedFloatBits(record.sortDistance);
    v[kTransparentCanvasOrder] = uint16_t(node.canvasOrder);
    v[kTransparentLaterRules] = 0;
    fields.tie = uint32_t(entry.objectIndex);
    fields.prefix = std::isnan(record.sortDistance) ? kTransparentDistance : kTransparentLaterRules;
}
} // namespace forwardsortdetail

void SortForwardEntries(ForwardPassEntry* entries, size_t count, const ForwardSortInputs& inputs, bool opaque,
                        dynamic_array<uint64_t>& scratch)
{
    // The node's fields the keys read lie in three of its cache lines.
    const auto prefetch = [&](const ForwardPassEntry& e)
    {
        const RenderNode& node = inputs.nodes->GetNode(uint32_t(inputs.objects[e.objectIndex].nodeIndex));
        __builtin_prefetch(&node.sortingKey);
        __builtin_prefetch(&node.lightmapIndex);
        __builtin_prefetch(&node.canvasOrder);
    };
    if (opaque)
        SortByDrawOrderKeys<fsd::kOpaqueFieldCount>(
            entries, count,
            [&](const ForwardPassEntry& e, DrawOrderFields<fsd::kOpaqueFieldCount>& fields)
            { fsd::OpaqueFields(inputs, e, fields); },
            prefetch,
            [&](const ForwardPassEntry& a, const ForwardPassEntry& b) { return ForwardOpaqueLess(inputs, a, b); },
            scratch);
    else
        SortByDrawOrderKeys<fsd::kTransparentFieldCount>(
            entries, count,
            [&](const ForwardPassEntry& e, DrawOrderFields<fsd::kTransparentFieldCount>& fields)
            { fsd::TransparentFields(inputs, e, fields); },
            prefetch,
            [&](const ForwardPassEntry& a, const ForwardPassEntry& b) { return ForwardTransparentLess(inputs, a, b); },
            scratch);
}
