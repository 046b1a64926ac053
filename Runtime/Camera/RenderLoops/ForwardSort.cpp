#include <bit>
#include <cstdint>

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
