// A particle's light drawn by the forward loop on Mesa: the only light of the frame lights a floor as a
// point light of the particle's colour, at its place, with the range its size gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

using namespace cameraglestest;

namespace
{
constexpr float kTolerance = 2.0f / 255.0f;

class ParticleLightsGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        // The point lights' fall-off is the built-in attenuation texture.
        InitBuiltinTextures();
        lit = Load("ForwardLit.shader");
        SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
        m_Settings.m_AmbientMode = kAmbientModeFlat;
        m_Settings.m_AmbientSkyColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
        RenderSettingsRendering().ApplySettings(m_Settings);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        if (system != nullptr)
            particletests::DestroyParticleSystem(system);
        if (templateLight != nullptr)
            Object::DestroyAndFree(templateLight);
        CameraGLESTest::TearDown();
    }

    // A system at the origin with a renderer and its lights module on, copying a point light that is itself
    // no light of the scene.
    void AddLitSystem(float range, float intensity)
    {
        templateLight =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        templateLight->ResetToDefaults();
        SharedLightData& d = templateLight->GetWritableSharedData();
        d.m_Type = kLightPoint;
        d.m_Range = range;
        d.m_Intensity = intensity;
        d.m_Lightmapping = kLightmappingRealtime;
        d.m_RenderMode = 1;
        templateLight->Refresh();

        system = particletests::NewParticleSystem(false);
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->ResetToDefaults();
        system->GetGameObjectPtr()->AttachComponent(*renderer);
        system->GetGameObjectPtr()->Activate();
        system->lights.SetEnabled(true);
        system->lights.light = templateLight;
        system->GetParticles().EnsureLightFlags();
    }
    // One particle carrying a light, and the system's update over it.
    void AddLitParticle(const Vector3f& position, float size, ColorRGBA32 color)
    {
        ParticleBuffer& particles = system->GetParticles();
        particletests::AddParticles(particles, 1, 5);
        const size_t i = particles.GetParticleCount() - 1;
        particles.position.x[i] = position.x;
        particles.position.y[i] = position.y;
        particles.position.z[i] = position.z;
        particles.size.x[i] = size;
        particles.color[i] = color;
        particles.lightFlags.Set(i, true);
        system->PrepareUpdate();
        system->ReadRendererForBounds();
        system->lights.Update(*system, particles);
        system->UpdateBounds();
        system->CompleteUpdate();
    }

    Shader* lit = nullptr;
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    Light* templateLight = nullptr;
    ParticleSystem* system = nullptr;
};
} // namespace

TEST_F(ParticleLightsGLESTest, AParticlesPointLightLightsTheFloorWithItsColourAndSizedRange)
{
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    const float floorZ = 50.0f;
    const float albedo[3] = {0.9f, 0.7f, 0.5f};
    Material* floor = NewMaterial(*lit, ColorRGBAf(albedo[0], albedo[1], albedo[2], 1.0f));
    FastPropertyName normal;
    normal.AssignFromName("_Normal");
    floor->SetColorProperty(normal.index, ColorRGBAf(0.0f, 0.0f, -1.0f, 0.0f));
    AddWorldQuad(*floor, -kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f, floorZ, 0, false);
    // Range 20 × size 1.5; intensity 0.8 × alpha 1; colour (1, 128/255, 0).
    AddLitSystem(20.0f, 0.8f);
    const Vector3f light(5.0f, -10.0f, 40.0f);
    AddLitParticle(light, 1.5f, ColorRGBA32(255, 128, 0, 255));
    const float range = 30.0f;
    const float color[3] = {1.0f, 128.0f / 255.0f, 0.0f};

    const std::vector<Rgba> pixels = Frame();
    int reached = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
        {
            const Vector3f p(float(x) + 0.5f - kWidth / 2.0f, float(y) + 0.5f - kHeight / 2.0f, floorZ);
            const Vector3f toLight = light - p;
            const float d2 = SqrMagnitude(toLight);
            const float nl = std::max(-toLight.z / std::sqrt(d2), 0.0f);
            const float k = 0.8f * nl * LightAttenuation(std::min(d2 / (range * range), 1.0f));
            const Rgba got = At(pixels, x, y);
            const uint8_t g[3] = {got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(g[c] / 255.0f, std::clamp(albedo[c] * color[c] * k, 0.0f, 1.0f), kTolerance)
                    << "channel " << c << " at (" << x << ", " << y << "), read " << got;
            reached += got.r > 0 ? 1 : 0;
        }
    // The light reaches a disc of the floor, not all of it.
    EXPECT_GT(reached, 50);
    EXPECT_EQ(At(pixels, 0, kHeight - 1), (Rgba{0, 0, 0, 255}));
}
