#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
class ParticleLights : public testing::Test
{
protected:
    void SetUp() override
    {
        system = NewParticleSystem();
        system->lights.SetEnabled(true);
        ParticleBuffer& particles = system->GetParticles();
        particles.EnsureLightFlags();
        AddParticles(particles, 4, 2);
    }
    void TearDown() override
    {
        DestroyParticleSystem(system);
        for (Light* light : templates)
            Object::DestroyAndFree(light);
    }
    // A template light of this type, range and intensity.
    Light* Template(LightType type, float range, float intensity)
    {
        auto* light =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        light->ResetToDefaults();
        SharedLightData& data = light->GetWritableSharedData();
        data.m_Type = type;
        data.m_Range = range;
        data.m_Intensity = intensity;
        templates.push_back(light);
        return light;
    }
    void Frame()
    {
        system->lights.PrepareUpdate(false);
        system->lights.Update(*system, system->GetParticles());
        system->lights.ReleaseTemplate();
    }
    const SharedLightData& Active(size_t k) const { return *system->lights.GetActiveLights()[k]; }

    ParticleSystem* system = nullptr;
    std::vector<Light*> templates;
};

Vector3f Column(const Matrix4x4f& m, int c)
{
    return Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c));
}

// A box-shaped view: x and y within ±10, z from -20 (the camera) to 80, seen orthographically along +z.
class ParticleLightCulling : public ParticleLights
{
protected:
    void SetUp() override
    {
        ParticleLights::SetUp();
        const Plane planes[6] = {
            Plane(Vector3f(1, 0, 0), 10),  Plane(Vector3f(-1, 0, 0), 10),   Plane(Vector3f(0, 1, 0), 10),
            Plane(Vector3f(0, -1, 0), 10), Plane(Vector3f(0, 0, 1), 19.7f), Plane(Vector3f(0, 0, -1), 80),
        };
        output.parameters.SetCullingPlanes(planes, 6);
        camera.position = Vector3f(0, 0, -20);
        camera.farClip = 100;
        camera.worldToClip.MakeIdentity();
        camera.worldToClip.Get(0, 0) = camera.worldToClip.Get(1, 1) = 0.1f;
        camera.worldToClip.Get(2, 2) = 0.01f;
        view = LightCullingView{camera.viewDirection, 20, camera.farClip, false, &camera, &output.parameters};
        // Particles 0, 2 and 3 in view, 1 far to the side.
        ParticleBuffer& particles = system->GetParticles();
        const float x[4] = {0, 100, 1, 2};
        for (size_t i = 0; i < 4; ++i)
        {
            particles.position.x[i] = x[i];
            particles.lightFlags.Set(i, true);
        }
    }
    void TearDown() override
    {
        output.visibleLights.Clear();
        ParticleLights::TearDown();
    }
    // The visible lights' particles, by their x.
    std::vector<float> Listed() const
    {
        std::vector<float> xs;
        for (const VisibleLight& record : output.visibleLights.lights)
            xs.push_back(record.position.x);
        return xs;
    }

    CameraCullingOutput output;
    LightCullingCamera camera;
    LightCullingView view{};
};
} // namespace

TEST_F(ParticleLights, EachMarkedParticleGetsALightAtItsPlaceAlongItsTravel)
{
    system->lights.light = Template(kLightSpot, 5, 2);
    ParticleBuffer& particles = system->GetParticles();
    particles.lightFlags.Set(0, true);
    particles.lightFlags.Set(2, true);
    particles.position.x[2] = 3;
    particles.velocity.y[2] = 4;
    particles.color[0] = ColorRGBA32(255, 0, 0, 51);
    Frame();
    ASSERT_EQ(system->lights.GetActiveLights().size(), 2u);
    // At rest a spot points along +x; moving, along its travel.
    const Vector3f restAxis = Column(Active(0).m_LocalToWorld, 2);
    EXPECT_NEAR(restAxis.x, 1, 1e-5f);
    const Vector3f travelAxis = Column(Active(1).m_LocalToWorld, 2);
    EXPECT_NEAR(travelAxis.y, 1, 1e-5f);
    EXPECT_EQ(Column(Active(1).m_LocalToWorld, 3), Vector3f(3, 0, 0));
    // The particle's colour, its alpha scaling the intensity; the size of 1 keeps the range.
    EXPECT_FLOAT_EQ(Active(0).m_Color.r, 1);
    EXPECT_FLOAT_EQ(Active(0).m_Color.g, 0);
    EXPECT_FLOAT_EQ(Active(0).m_Intensity, 2 * 0.2f);
    EXPECT_FLOAT_EQ(Active(0).m_Range, 5);
    EXPECT_FLOAT_EQ(Active(1).m_Intensity, 2);
}

TEST_F(ParticleLights, TheCurvesAreReadAtTheAgeAndAtZeroWithoutALifetime)
{
    system->lights.light = Template(kLightPoint, 4, 1);
    MinMaxCurve& range = system->lights.rangeCurve;
    range.minMaxState = kMinMaxCurveCurve;
    range.SetLinearRamp();
    range.BuildOptimized();
    ParticleBuffer& particles = system->GetParticles();
    particles.lightFlags.Set(0, true);
    particles.lightFlags.Set(1, true);
    particles.agePercent[0] = particles.agePercent[1] = 50;
    particles.invStartLifetime[1] = std::numeric_limits<float>::infinity();
    Frame();
    ASSERT_EQ(system->lights.GetActiveLights().size(), 2u);
    EXPECT_FLOAT_EQ(Active(0).m_Range, 2);
    EXPECT_FLOAT_EQ(Active(1).m_Range, 0);
}

TEST_F(ParticleLights, AnotherTemplateEmptiesTheLightsAndPoolLightsKeepTheirFirstCopy)
{
    Light* first = Template(kLightPoint, 4, 1);
    system->lights.light = first;
    ParticleBuffer& particles = system->GetParticles();
    particles.lightFlags.Set(0, true);
    Frame();
    ASSERT_EQ(system->lights.GetActiveLights().size(), 1u);
    const SharedLightData* node = system->lights.GetActiveLights()[0];
    const Vector2f firstArea = Active(0).m_AreaSize;

    Light* second = Template(kLightPoint, 6, 1);
    second->GetWritableSharedData().m_AreaSize = Vector2f(7, 7);
    system->lights.light = second;
    system->lights.PrepareUpdate(false);
    EXPECT_TRUE(system->lights.GetActiveLights().empty());
    system->lights.Update(*system, particles);
    system->lights.ReleaseTemplate();
    ASSERT_EQ(system->lights.GetActiveLights().size(), 1u);
    // The same node again: what is copied every frame follows the new template, the rest does not.
    EXPECT_EQ(system->lights.GetActiveLights()[0], node);
    EXPECT_FLOAT_EQ(Active(0).m_Range, 6);
    EXPECT_EQ(Active(0).m_AreaSize.x, firstArea.x);

    // Without a template there are no lights.
    system->lights.light = PPtr<Light>();
    Frame();
    EXPECT_TRUE(system->lights.GetActiveLights().empty());
}

TEST_F(ParticleLightCulling, TheFirstMaxLightsVisibleLightsReachEachPassInParticleOrder)
{
    Light* point = Template(kLightPoint, 1, 1);
    system->lights.light = point;
    Frame();
    struct Case
    {
        int32_t maxLights;
        int32_t pass;
        uint32_t cullingMask;
        std::vector<float> listed;
    };
    // 0 means no limit; the light off to the side does not use up the limit.
    const Case cases[] = {
        {0, kLightPoint, ~0u, {0, 1, 2}}, {20, kLightPoint, ~0u, {0, 1, 2}}, {2, kLightPoint, ~0u, {0, 1}},
        {1, kLightPoint, ~0u, {0}},       {0, kLightSpot, ~0u, {}},          {0, kLightPoint, 0u, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxLights << " " << c.pass << " " << c.cullingMask);
        system->lights.maxLights = c.maxLights;
        output.parameters.cullingMask = c.cullingMask;
        uint64_t count = 5;
        system->lights.AddVisibleLights(view, c.pass, output.visibleLights, &count);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(count, 5 + c.listed.size());
        for (const VisibleLight& record : output.visibleLights.lights)
        {
            EXPECT_TRUE(record.isVisible);
            EXPECT_EQ(record.light->GetRefCount(), 2);
        }
        output.visibleLights.Clear();
    }
    // A template that is no real-time light for the camera, and none at all.
    point->GetWritableSharedData().m_BakedIndex = 0;
    uint64_t count = 0;
    system->lights.AddVisibleLights(view, kLightPoint, output.visibleLights, &count);
    system->lights.light = PPtr<Light>();
    system->lights.AddVisibleLights(view, kLightPoint, output.visibleLights, &count);
    EXPECT_EQ(count, 0u);
}

TEST_F(ParticleLightCulling, ALocalSystemsLightsSitWhereItsTransformPutsItsParticles)
{
    auto* transform = static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform());
    // A quarter turn about z, a shift and a scale of 2: local (1, 0, 0) is world (3, 6, 0).
    transform->SetPositionAndRotation(Vector3f(3, 4, 0), Quaternionf{0, 0, 0.70710678f, 0.70710678f});
    transform->SetLocalScale(Vector3f(2, 2, 2));
    system->lights.light = Template(kLightPoint, 1.5f, 1);
    struct Case
    {
        ParticleSimulationSpace space;
        Vector3f position;
    };
    const Case cases[] = {{kParticleSimulationLocal, Vector3f(3, 6, 0)}, {kParticleSimulationWorld, Vector3f(1, 0, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.space);
        system->GetSettings().moveWithTransform = c.space;
        system->PrepareUpdate();
        system->lights.Update(*system, system->GetParticles());
        system->lights.ReleaseTemplate();
        ASSERT_EQ(system->lights.GetActiveLights().size(), 4u);
        const Vector3f p = Column(Active(2).m_LocalToWorld, 3);
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
        // The system's scale widens the range in both spaces.
        EXPECT_FLOAT_EQ(Active(2).m_Range, 3);
    }
}

TEST_F(ParticleLightCulling, LightCullingListsTheLightsOfVisibleParticleRenderersWithLights)
{
    system->lights.light = Template(kLightPoint, 1, 1);
    Frame();
    auto* renderer = static_cast<ParticleSystemRenderer*>(
        Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    system->GetGameObjectPtr()->AttachComponent(*renderer);
    output.typeVisibleLists[Renderer::kParticleSystemRendererType].push_back(renderer);

    // However many systems finish an update with lights on, the pass is registered once.
    ParticleSystemManager& manager = GetParticleSystemManager();
    const int providers = EngineCallbacks::Get().extraLightProviders.Count();
    const int added = manager.IsLightPassRegistered() ? 0 : 1;
    ParticleSystem* other = NewParticleSystem();
    other->lights.SetEnabled(true);
    for (ParticleSystem* s : {system, other})
    {
        s->PrepareUpdate();
        s->CompleteUpdate();
    }
    DestroyParticleSystem(other);
    EXPECT_TRUE(manager.IsLightPassRegistered());
    EXPECT_EQ(EngineCallbacks::Get().extraLightProviders.Count(), providers + added);

    Frame();
    CullLights(output, camera, 1);
    EXPECT_EQ(Listed(), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(output.visibleLights.pointCount, 3u);
    EXPECT_EQ(output.visibleLights.spotCount, 0u);

    system->lights.SetEnabled(false);
    CullLights(output, camera, 1);
    EXPECT_TRUE(output.visibleLights.lights.empty());
}
