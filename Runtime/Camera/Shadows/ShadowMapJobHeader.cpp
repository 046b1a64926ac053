#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"

#include <limits>
#include <new>

namespace
{
SharedObjectFreeList<ShadowMapJobHeader>& FreeHeaders()
{
    static SharedObjectFreeList<ShadowMapJobHeader> list(kMemRenderer);
    return list;
}
} // namespace

ShadowMapJobHeader* ShadowMapJobHeader::Create(SharedLightData& light, const MinMaxAABB& receiverBounds,
                                               const ShadowCullingData& cameraShadowData)
{
    ShadowMapJobHeader* header = FreeHeaders().TakeOrMake();
    if (header == nullptr)
        return nullptr;
    light.AddReference();
    header->light = &light;
    header->receiverBounds = &receiverBounds;
    const float infinity = std::numeric_limits<float>::infinity();
    header->casterBounds =
        MinMaxAABB(Vector3f(infinity, infinity, infinity), Vector3f(-infinity, -infinity, -infinity));
    header->cameraShadowData = cameraShadowData;
    // The culling parameters belong to the cull; the jobs read only the copied values.
    header->cameraShadowData.sceneCullingData = nullptr;
    for (Vector4f& sphere : header->splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -infinity);
    return header;
}

ShadowMapJobHeader::~ShadowMapJobHeader()
{
    if (light != nullptr)
        light->Release();
    light = nullptr;
}

void ShadowMapJobHeader::LastReferenceDropped(MemLabel)
{
    if (light != nullptr)
        light->Release();
    static_cast<ShadowMapJobValues&>(*this) = ShadowMapJobValues();
    casterRecords.clear();
    drawItems.clear();
    casterNodes.Clear();
    FreeHeaders().Give(this);
}
