#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/ParticleSystem/Modules/LightsModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
constexpr float kSmallLength = 1e-5f;

SharedLightData* CopyLight(const SharedLightData& source)
{
    void* memory = AllocateWithLabel(sizeof(SharedLightData), 16, source.GetMemoryLabel(), kAllocateOptionNone,
                                     __FILE__, __LINE__);
    return new (memory) SharedLightData(source);
}

// Along d with (0, 1, 0) up, or (1, 0, 0) up when d is vertical.
Matrix3x3f LookAlong(const Vector3f& d)
{
    Matrix3x3f m;
    if (!m.SetLookRotation(d, Vector3f(0, 1, 0)) && !m.SetLookRotation(d, Vector3f(1, 0, 0)))
        m = Matrix3x3f::identity;
    return m;
}
} // namespace

void LightsModule::PrepareUpdate(bool meshParticles)
{
    ReleaseTemplate();
    m_MeshParticles = meshParticles;
    const Light* template_ = light.Dereference();
    if (template_ == nullptr || template_->GetSharedDataPtr() == nullptr)
        return;
    m_Template = template_->GetSharedDataPtr();
    m_Template->AddReference();
    if (template_->GetInstanceID() != m_TemplateID)
    {
        // Pool lights keep the fields they copied from the old template.
        ClearLights();
        m_TemplateID = template_->GetInstanceID();
    }
}

void LightsModule::ReleaseTemplate()
{
    if (m_Template != nullptr)
        m_Template->Release();
    m_Template = nullptr;
}

void LightsModule::ClearLights()
{
    for (SharedLightData* node : m_Active)
        m_Pool.push_back(node);
    m_Active.clear();
}

void LightsModule::FreeLights()
{
    ClearLights();
    for (SharedLightData* node : m_Pool)
        node->Release();
    m_Pool.clear();
}

void LightsModule::Update(ParticleSystem& system, const ParticleBuffer& particles)
{
    ClearLights();
    if (m_Template == nullptr || !particles.hasLightFlags)
        return;
    const SharedLightData& tpl = *m_Template;
    const ParticleSystemState& state = system.GetState();
    const bool world = system.GetSettings().moveWithTransform == kParticleSimulationWorld;
    const Matrix4x4f placement = world ? Matrix4x4f::identity : state.localToWorld;
    const Matrix3x3f turn(placement);
    const Vector3f& scale = state.systemScale;
    const float systemScale = std::max(kSmallLength, std::cbrt(std::fabs(scale.x * scale.y * scale.z)));
    const ColorModule& color = system.GetColorModule();
    const ColorBySpeedModule& colorBySpeed = system.GetColorBySpeedModule();
    const SizeModule& size = system.GetSizeModule();
    const SizeBySpeedModule& sizeBySpeed = system.GetSizeBySpeedModule();
    const float templateRange = tpl.m_Type == kLightArea ? tpl.m_AreaRange : tpl.m_Range;
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (!particles.lightFlags.Get(i))
            continue;
        SharedLightData* node = nullptr;
        if (m_Pool.empty())
            node = CopyLight(tpl);
        else
        {
            node = m_Pool.back();
            m_Pool.resize(m_Pool.size() - 1);
        }
        m_Active.push_back(node);

        ParticleRecord record;
        particles.GetParticles(&record, 1, i);
        const float t = record.startLifetime == 0.0f
                            ? 0.0f
                            : (record.startLifetime - record.remainingLifetime) / record.startLifetime;
        const Vector3f p = turn * record.position + placement.GetPosition();
        Matrix4x4f localToWorld;
        if (tpl.m_Type == kLightPoint)
            localToWorld.MakeTranslation(p);
        else
        {
            Vector3f d = record.velocity + record.animatedVelocity;
            const float length = Magnitude(d);
            d = length > kSmallLength ? d / length : Vector3f(1, 0, 0);
            localToWorld = Matrix4x4f(LookAlong(turn * d));
            localToWorld.Get(0, 3) = p.x;
            localToWorld.Get(1, 3) = p.y;
            localToWorld.Get(2, 3) = p.z;
        }
        node->m_LocalToWorld = localToWorld;
        Matrix4x4f::InvertAffine(localToWorld, node->m_WorldToLocal);

        const float r = rangeCurve.Evaluate(t, ParticleRandom01(record.randomSeed, kLightRangeRandomSalt));
        const float k = intensityCurve.Evaluate(t, ParticleRandom01(record.randomSeed, kLightIntensityRandomSalt));
        ColorRGBA32 c = record.color;
        if (useParticleColor || alphaAffectsIntensity)
        {
            if (color.GetEnabled())
                color.GetParticleColor(record, c);
            if (colorBySpeed.GetEnabled())
                colorBySpeed.GetParticleColor(record, c);
        }
        node->m_Color =
            useParticleColor ? ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f) : tpl.m_Color;
        node->m_Intensity = k * tpl.m_Intensity * (alphaAffectsIntensity ? c.a / 255.0f : 1.0f);

        float base = templateRange;
        if (sizeAffectsRange)
        {
            float sizes[3] = {record.size.x, record.size.y, record.size.z};
            if (size.GetEnabled())
                size.EvaluateParticleSize(record, particles.has3DSize, sizes);
            if (sizeBySpeed.GetEnabled())
                sizeBySpeed.EvaluateParticleSize(record, particles.has3DSize, sizes);
            const float measure = !particles.has3DSize ? sizes[0]
                                  : m_MeshParticles    ? std::cbrt(sizes[0] * sizes[1] * sizes[2])
                                                       : std::sqrt(sizes[0] * sizes[1]);
            base = measure * templateRange;
        }
        node->m_Range = systemScale * r * base;
        node->m_Type = tpl.m_Type;
        node->m_CullingMask = tpl.m_CullingMask;
        node->m_SpotAngle = tpl.m_SpotAngle;
        node->m_Shadows = tpl.m_Shadows;
        node->m_Cookie = tpl.m_Cookie;
        node->m_DrawHalo = tpl.m_DrawHalo;
    }
}

void LightsModule::AddVisibleLights(const LightCullingView& view, int32_t lightType, VisibleLightList& list,
                                    uint64_t* count) const
{
    const Light* template_ = light.Dereference();
    if (template_ == nullptr || template_->GetSharedDataPtr() == nullptr)
        return;
    const SharedLightData& tpl = *template_->GetSharedDataPtr();
    if (tpl.m_Type != lightType || !LightAffectsCamera(tpl, view.parameters->cullingMask))
        return;
    int32_t added = 0;
    for (SharedLightData* node : m_Active)
    {
        if (maxLights > 0 && added >= maxLights)
            return;
        // The derived values resolve the cookie, which only the main thread may do: here, not in the update.
        node->Precalc();
        if (AddProvidedLight(view, *node, list))
        {
            ++added;
            ++*count;
        }
    }
}
