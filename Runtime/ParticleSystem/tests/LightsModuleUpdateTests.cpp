#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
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
