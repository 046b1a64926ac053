#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/RenderNode.h"

// What the node fill asks of the light probes and proxy volumes, which the camera module keeps above
// this one. Without a provider a node finds no volume and no probe. Called from the extraction jobs
// while the main thread waits for them.
class LightProbeLookupService
{
public:
    virtual ~LightProbeLookupService() = default;

    // This frame's record index of the volume on the renderer's game object, else of the one on the
    // override game object (instance ids, 0 for none); -1 when neither has one.
    virtual int16_t FindProxyVolumeIndex(int32_t gameObjectId, int32_t overrideGameObjectId) = 0;
    // The probe weights at the position, the search starting at and leaving its cell in hint; a
    // tetrahedron index of -1 when there are no probes to search.
    virtual void InterpolateProbes(const Vector3f& position, int32_t& hint, NodeProbeSample& sample) = 0;
};

// Filled by the camera module's unit.
inline void SetLightProbeLookupService(LightProbeLookupService* service)
{
    ModuleServiceSlot<LightProbeLookupService>::Set(service);
}
inline LightProbeLookupService* GetLightProbeLookupService()
{
    return ModuleServiceSlot<LightProbeLookupService>::Get();
}
