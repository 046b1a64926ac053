#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Transform/Transform.h"

namespace reflectionprobeselectiondetail
{
constexpr float kMinWeight = 1e-5f;
constexpr int32_t kUsageBlendWithDefault = 2;
constexpr int32_t kUsageSimple = 3;

struct Candidate
{
    int64_t index;
    float weight;
    int32_t importance;
};

float Volume(const Vector3f& extents)
{
    return 8.0f * extents.x * extents.y * extents.z;
}

// The volume two boxes share, 0 when they do not overlap.
float OverlapVolume(const ReflectionProbeBox& box, const AABB& bounds)
{
    float volume = 1.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float low = std::max((&box.center.x)[axis] - (&box.extents.x)[axis],
                                   (&bounds.m_Center.x)[axis] - (&bounds.m_Extent.x)[axis]);
        const float high = std::min((&box.center.x)[axis] + (&box.extents.x)[axis],
                                    (&bounds.m_Center.x)[axis] + (&bounds.m_Extent.x)[axis]);
        if (high < low)
            return 0.0f;
        volume *= high - low;
    }
    return volume;
}

bool Overlaps(const ReflectionProbeBox& box, const AABB& bounds)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs((&box.center.x)[axis] - (&bounds.m_Center.x)[axis]) >
            (&box.extents.x)[axis] + (&bounds.m_Extent.x)[axis])
            return false;
    return true;
}

bool Contains(const ReflectionProbeBox& outer, const ReflectionProbeBox& inner)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const float c = (&inner.center.x)[axis] - (&outer.center.x)[axis];
        const float e = (&inner.extents.x)[axis];
        const float o = (&outer.extents.x)[axis];
        if (c - e < -o || c + e > o)
            return false;
    }
    return true;
}

void FillSlot(ReflectionProbeSlot& slot, const ReflectionProbeBox& box, const ReflectionProbeCubeInfo& info)
{
    std::memcpy(slot.boxCenter, &box.center, sizeof(slot.boxCenter));
    std::memcpy(slot.boxExtents, &box.extents, sizeof(slot.boxExtents));
    slot.texture = info.texture;
    std::memcpy(slot.hdrDecode, &info.hdrDecode, sizeof(slot.hdrDecode));
    std::memcpy(slot.position, &info.position, sizeof(slot.position));
    slot.boxProjection = info.boxProjection;
}

// A box-projected slot's box grows to hold the renderer, so its projection never starts inside it.
void GrowToContain(ReflectionProbeSlot& slot, const AABB& bounds)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const float low = std::min(slot.boxCenter[axis] - slot.boxExtents[axis],
                                   (&bounds.m_Center.x)[axis] - (&bounds.m_Extent.x)[axis]);
        const float high = std::max(slot.boxCenter[axis] + slot.boxExtents[axis],
                                    (&bounds.m_Center.x)[axis] + (&bounds.m_Extent.x)[axis]);
        slot.boxCenter[axis] = (low + high) * 0.5f;
        slot.boxExtents[axis] = (high - low) * 0.5f;
    }
}
} // namespace reflectionprobeselectiondetail

void ReflectionProbeManager::SelectProbes(const ReflectionProbeFrameData& frame, const AABB& bounds,
                                          int32_t forcedIndex, int32_t forcedImportance, int32_t usage,
                                          ReflectionProbeBlendInfo& out)
{
    using namespace reflectionprobeselectiondetail;
    const size_t count = frame.cubeBoxes.size();
    if (count == 0)
    {
        out = frame.defaultBlend;
        return;
    }
    std::vector<Candidate> candidates;
    if (forcedIndex >= 0 && size_t(forcedIndex) < count)
    {
        candidates.push_back({forcedIndex, 1.0f, forcedImportance});
        usage = kUsageSimple;
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
            if (Overlaps(frame.cubeBoxes[i], bounds))
                candidates.push_back({int64_t(i), std::max(OverlapVolume(frame.cubeBoxes[i], bounds), kMinWeight),
                                      frame.cubeInfos[i].importance});
        const auto centreDistance = [&](const Candidate& c)
        { return SqrMagnitude(frame.cubeBoxes[size_t(c.index)].center - bounds.m_Center); };
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const Candidate& a, const Candidate& b)
                         {
                             if (a.importance != b.importance)
                                 return a.importance > b.importance;
                             const float difference = a.weight - b.weight;
                             if (difference * difference > kMinWeight)
                                 return a.weight > b.weight;
                             return centreDistance(a) < centreDistance(b);
                         });
    }
    if (candidates.empty())
    {
        out = frame.defaultBlend;
        return;
    }

    out = ReflectionProbeBlendInfo{};
    const Candidate& first = candidates[0];
    FillSlot(out.probes[0], frame.cubeBoxes[size_t(first.index)], frame.cubeInfos[size_t(first.index)]);
    if (candidates.size() > 1)
        FillSlot(out.probes[1], frame.cubeBoxes[size_t(candidates[1].index)],
                 frame.cubeInfos[size_t(candidates[1].index)]);
    else
        out.probes[1] = frame.defaultBlend.probes[0];

    if (usage == kUsageSimple)
        out.blend = 1.0f;
    else
    {
        const float v = std::max(Volume(bounds.m_Extent), kMinWeight);
        const float d = first.weight;
        const float e = candidates.size() > 1 ? candidates[1].weight : 0.0f;
        if (e > 0.0f)
        {
            const Candidate& second = candidates[1];
            const ReflectionProbeBox& firstBox = frame.cubeBoxes[size_t(first.index)];
            const ReflectionProbeBox& secondBox = frame.cubeBoxes[size_t(second.index)];
            if (second.importance < first.importance)
                out.blend = d / v;
            else if (Contains(secondBox, firstBox))
                out.blend = d / v;
            else if (!Contains(firstBox, secondBox))
                out.blend = d / (d + e);
            else
                out.blend = 1.0f - e / v;
        }
        else
            out.blend = usage == kUsageBlendWithDefault ? std::clamp(d / v, 0.0f, 1.0f) : 1.0f;
    }
    for (ReflectionProbeSlot& slot : out.probes)
        if (slot.boxProjection > 0.0f)
            GrowToContain(slot, bounds);
}

void ReflectionProbeManager::ProbeAnchorBounds(const Transform* anchor, const AABB& rendererBounds,
                                               AABB& samplingBounds, int32_t& forcedIndex,
                                               int32_t& forcedImportance) const
{
    forcedIndex = -1;
    forcedImportance = -1;
    samplingBounds = rendererBounds;
    if (anchor == nullptr)
        return;
    const GameObject* gameObject = anchor->GetGameObjectPtr();
    for (const ReflectionProbe* probe : m_Probes)
    {
        if (probe->type != kReflectionProbeTypeCube || probe->frameSlot < 0 ||
            size_t(probe->frameSlot) >= m_FrameData.cubeBoxes.size() || probe->transform == nullptr ||
            probe->transform->GetGameObjectPtr() != gameObject)
            continue;
        forcedIndex = probe->frameSlot;
        forcedImportance = probe->importance;
        return;
    }
    samplingBounds = AABB(anchor->GetPosition(), rendererBounds.m_Extent);
}
