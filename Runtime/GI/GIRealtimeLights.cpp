#include "Runtime/GI/GIRealtimeLights.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightManager.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"

int CollectRealtimeGILights(dynamic_array<Light*>& lights, int32_t lightmappingMask)
{
    int appended = 0;
    GetLightManager().ForEachLight(
        [&](Light& light)
        {
            GameObject* gameObject = light.GetGameObjectPtr();
            if (light.IsPersistent() || !light.GetEnabled() || gameObject == nullptr ||
                !gameObject->IsActiveInHierarchy())
                return;
            const SharedLightData& data = light.GetSharedData();
            const int32_t mode = data.m_Type == kLightArea ? kLightmappingMixed : data.m_Lightmapping;
            if ((mode & lightmappingMask) != mode)
                return;
            lights.push_back(&light);
            ++appended;
        });
    return appended;
}
