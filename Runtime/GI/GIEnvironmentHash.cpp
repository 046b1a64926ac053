#include "Runtime/GI/GIEnvironmentHash.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/GI/GIMaterialHash.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Stamps every environment hash, so that hashes of an older form never match.
constexpr uint32_t kEnvironmentHashVersion = 0x0C02D526u;

ColorRGBAf LinearColor(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

Vector3f SunDirection(const RenderSettings& settings)
{
    const Vector3f back(0.0f, 0.0f, -1.0f);
    const Light* sun = PPtr<Light>(settings.m_Sun.instanceID).Dereference();
    GameObject* gameObject = sun != nullptr ? sun->GetGameObjectPtr() : nullptr;
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    return transform != nullptr ? transform->TransformDirection(back) : back;
}
} // namespace

Hash128 ComputeEnvironmentHash()
{
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? ComputeEnvironmentHash(*settings) : Hash128();
}

Hash128 ComputeEnvironmentHash(const RenderSettings& settings)
{
    const int32_t mode = settings.m_AmbientMode;
    GIHashChain hash;
    if (mode == kAmbientModeSkybox && GetSkyboxMaterial(settings) != nullptr)
        hash = GIHashChain(ComputeSkyboxHash(settings));
    else if (mode == kAmbientModeTrilight)
    {
        hash.Add(LinearColor(settings.m_AmbientSkyColor));
        hash.Add(LinearColor(settings.m_AmbientEquatorColor));
        hash.Add(LinearColor(settings.m_AmbientGroundColor));
    }
    else
    {
        const ColorRGBAf& sky = settings.m_AmbientSkyColor;
        if (sky.r != 0.0f || sky.g != 0.0f || sky.b != 0.0f)
            hash.Add(LinearColor(sky));
    }
    hash.Add(float(mode));
    hash.Add(kEnvironmentHashVersion);
    return hash.Get();
}

Hash128 ComputeSkyboxHash(const RenderSettings& settings)
{
    const Vector3f direction = SunDirection(settings);
    GIHashChain hash(ComputeMaterialHash(GetSkyboxMaterial(settings)));
    const int32_t quantized[3] = {QuantizeForGIHash(direction.x), QuantizeForGIHash(direction.y),
                                  QuantizeForGIHash(direction.z)};
    GIHashChain directionHash;
    directionHash.Add(quantized);
    hash.Add(directionHash.Get());
    hash.Add(settings.m_AmbientIntensity);
    return hash.Get();
}
