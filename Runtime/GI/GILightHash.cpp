#include "Runtime/GI/GILightHash.h"

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/GI/GIHash.h"

Hash128 ComputeLightHash(const Light& light)
{
    return ComputeLightHash(light.GetSharedData(), light.GetBounceIntensity());
}

Hash128 ComputeLightHash(const SharedLightData& data, float bounceIntensity)
{
    GIHashChain hash;
    hash.Add(data.m_Type);

    Matrix4x4f placement = data.m_LocalToWorld;
    if (data.m_Type == kLightDirectional)
    {
        placement[12] = placement[13] = placement[14] = 0.0f;
        placement[15] = 1.0f;
    }
    int32_t quantized[16];
    for (int i = 0; i < 16; ++i)
        quantized[i] = QuantizeForGIHash(placement[i]);
    GIHashChain placementHash;
    placementHash.Add(quantized);
    hash.Add(placementHash.Get());

    hash.Add(data.m_Type == kLightArea ? data.m_AreaRange : data.m_Range);
    hash.Add(data.m_SpotAngle);
    hash.Add(data.m_Color);
    hash.Add(data.m_Intensity);
    hash.Add(bounceIntensity);
    hash.Add(data.m_Shadows.m_Type);
    // Room the hash keeps for three more light settings this system does not have.
    hash.Add(int32_t(0));
    hash.Add(int32_t(0));
    hash.Add(int64_t(0));
    return hash.Get();
}
