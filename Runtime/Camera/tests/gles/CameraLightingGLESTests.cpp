// Lit frames: the forward loop's base and additive passes with real lights, ambient and fog, read back and
// compared with the lighting worked out per pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

namespace cameraglestest
{
namespace
{
constexpr float kTolerance = 2.0f / 255.0f;

struct Color3
{
    float r, g, b;
};

// The forward-lit test shader's materials: an albedo and a surface that is a plane facing a normal, or a
// sphere around a centre.
class CameraLightingGLESTest : public CameraGLESTest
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
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        for (Light* light : m_Lights)
        {
            light->UnregisterFromManagers();
            Object::DestroyAndFree(light);
        }
        CameraGLESTest::TearDown();
    }

    void SetAmbient(float gray)
    {
        m_Settings.m_AmbientSkyColor = ColorRGBAf(gray, gray, gray, 1.0f);
        RenderSettingsRendering().ApplySettings(m_Settings);
    }
    Material* LitMaterial(const Color3& albedo, const Vector4f& surface)
    {
        Material* material = NewMaterial(*lit, ColorRGBAf(albedo.r, albedo.g, albedo.b, 1.0f));
        FastPropertyName normal;
        normal.AssignFromName("_Normal");
        material->SetColorProperty(normal.index, ColorRGBAf(surface.x, surface.y, surface.z, surface.w));
        return material;
    }
    // A light of the type whose forward axis and position are given, drawn per pixel.
    SharedLightData& AddLight(LightType type, const Vector3f& forward, const Vector3f& position, float intensity,
                              float range = 10.0f)
    {
        Light& light = *static_cast<Light*>(
            Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Lights.push_back(&light);
        light.ResetToDefaults();
        light.RegisterWithManagers();
        SharedLightData& d = light.GetWritableSharedData();
        d.m_Type = type;
        d.m_Range = range;
        d.m_Intensity = intensity;
        d.m_Lightmapping = kLightmappingRealtime;
        d.m_RenderMode = 1;
        const Vector3f z = Normalize(forward);
        const Vector3f helper = std::fabs(z.y) < 0.9f ? Vector3f(0.0f, 1.0f, 0.0f) : Vector3f(1.0f, 0.0f, 0.0f);
        const Vector3f x = Normalize(Cross(helper, z));
        const Vector3f y = Cross(z, x);
        d.m_LocalToWorld.MakeBasisAndPosition(position, x, y, z);
        Matrix4x4f::InvertAffine(d.m_LocalToWorld, d.m_WorldToLocal);
        light.Refresh();
        return d;
    }
    // A UV sphere of world space, wound both ways.
    void AddSphere(Material& material, const Vector3f& center, float radius)
    {
        constexpr int kSlices = 64;
        constexpr int kStacks = 32;
        std::vector<glestest::Vertex> vertices;
        for (int stack = 0; stack <= kStacks; ++stack)
        {
            const float phi = 3.14159265f * float(stack) / kStacks;
            for (int slice = 0; slice <= kSlices; ++slice)
            {
                const float theta = 2.0f * 3.14159265f * float(slice) / kSlices;
                glestest::Vertex v = glestest::At(center.x + radius * std::sin(phi) * std::cos(theta),
                                                  center.y + radius * std::cos(phi));
                v.z = center.z + radius * std::sin(phi) * std::sin(theta);
                vertices.push_back(v);
            }
        }
        std::vector<uint16_t> indices;
        for (int stack = 0; stack < kStacks; ++stack)
            for (int slice = 0; slice < kSlices; ++slice)
            {
                const uint16_t a = uint16_t(stack * (kSlices + 1) + slice);
                const uint16_t b = uint16_t(a + kSlices + 1);
                for (uint16_t i : {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)})
                    indices.push_back(i);
                for (uint16_t i : {a, uint16_t(a + 1), b, uint16_t(a + 1), uint16_t(b + 1), b})
                    indices.push_back(i);
            }
        AddMesh(material, vertices, indices, AABB(center, Vector3f(radius, radius, radius)));
    }

    // The pixel's colour within the tolerance.
    static void ExpectNear(const std::vector<Rgba>& pixels, int x, int y, const Color3& expected)
    {
        const Rgba got = At(pixels, x, y);
        const float c[3] = {expected.r, expected.g, expected.b};
        const uint8_t g[3] = {got.r, got.g, got.b};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(g[i] / 255.0f, std::clamp(c[i], 0.0f, 1.0f), kTolerance)
                << "channel " << i << " at (" << x << ", " << y << "), read " << got;
    }

    Shader* lit = nullptr;
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    std::vector<Light*> m_Lights;
};

// Pixel (x, y)'s centre in world units, as the fixture's cameras see it.
Vector3f PixelCenter(int x, int y, float z)
{
    return Vector3f(float(x) + 0.5f - kWidth / 2.0f, float(y) + 0.5f - kHeight / 2.0f, z);
}
} // namespace

TEST_F(CameraLightingGLESTest, ASphereUnderADirectionalLightIsLambertPlusAmbient)
{
    SetAmbient(0.2f);
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    const Vector3f center(0.0f, 0.0f, 60.0f);
    const float radius = 35.0f;
    const Color3 albedo{0.8f, 0.6f, 0.4f};
    AddSphere(*LitMaterial(albedo, Vector4f(center.x, center.y, center.z, 1.0f)), center, radius);
    const Vector3f forward = Normalize(Vector3f(1.0f, -1.0f, 1.0f));
    AddLight(kLightDirectional, forward, Vector3f(0.0f, 0.0f, 0.0f), 0.7f);

    const std::vector<Rgba> pixels = Frame();
    int compared = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3)
        {
            const Vector3f p = PixelCenter(x, y, 0.0f);
            const float u = (p.x - center.x) / radius;
            const float v = (p.y - center.y) / radius;
            // Near the silhouette the tessellated surface strays from the sphere.
            if (u * u + v * v > 0.8f)
                continue;
            const Vector3f n(u, v, -std::sqrt(1.0f - u * u - v * v));
            const float lambert = std::max(Dot(n, -forward), 0.0f) * 0.7f;
            ExpectNear(pixels, x, y,
                       Color3{albedo.r * (lambert + 0.2f), albedo.g * (lambert + 0.2f), albedo.b * (lambert + 0.2f)});
            ++compared;
        }
    EXPECT_GT(compared, 100);
    // Outside the sphere the background stays.
    EXPECT_EQ(At(pixels, 0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(CameraLightingGLESTest, APointLightAddsItsAttenuatedLambertOverAFloor)
{
    SetAmbient(0.0f);
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    const float floorZ = 50.0f;
    const Color3 albedo{0.9f, 0.7f, 0.5f};
    Material& floor = *LitMaterial(albedo, Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
    AddWorldQuad(floor, -kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f, floorZ, 0, false);
    const Vector3f light(0.0f, 0.0f, 40.0f);
    const float range = 30.0f;
    const float intensity = 1.0f;
    AddLight(kLightPoint, Vector3f(0.0f, 0.0f, 1.0f), light, intensity, range);

    const std::vector<Rgba> pixels = Frame();
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
        {
            const Vector3f p = PixelCenter(x, y, floorZ);
            const Vector3f toLight = light - p;
            const float d2 = SqrMagnitude(toLight);
            const float nl = std::max(-toLight.z / std::sqrt(d2), 0.0f);
            const float k = intensity * nl * LightAttenuation(std::min(d2 / (range * range), 1.0f));
            ExpectNear(pixels, x, y, Color3{albedo.r * k, albedo.g * k, albedo.b * k});
        }
}

TEST_F(CameraLightingGLESTest, FogBlendsTowardsItsColourByViewDepth)
{
    SetAmbient(1.0f);
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    m_Settings.m_Fog = true;
    m_Settings.m_FogColor = ColorRGBAf(0.2f, 0.4f, 0.9f, 1.0f);
    m_Settings.m_LinearFogStart = 5.0f;
    m_Settings.m_LinearFogEnd = 15.0f;
    m_Settings.m_FogDensity = 0.1f;
    const Color3 albedo{1.0f, 0.5f, 0.0f};
    const float depths[4] = {3.0f, 8.0f, 12.0f, 20.0f};
    for (int i = 0; i < 4; ++i)
    {
        Material& m = *LitMaterial(albedo, Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
        const float x0 = -kWidth / 2.0f + float(i) * 20.0f;
        AddWorldQuad(m, x0, -kHeight / 2.0f, x0 + 20.0f, kHeight / 2.0f, depths[i], 0, false);
    }
    const struct
    {
        RenderSettingsFogMode mode;
        float (*factor)(float z);
    } modes[] = {
        {kFogModeLinear, [](float z) { return std::clamp((15.0f - z) / 10.0f, 0.0f, 1.0f); }},
        {kFogModeExponentialSquared, [](float z) { return std::exp(-(0.1f * z) * (0.1f * z)); }},
    };
    for (const auto& mode : modes)
    {
        m_Settings.m_FogMode = mode.mode;
        RenderSettingsRendering().ApplySettings(m_Settings);
        const std::vector<Rgba> pixels = Frame();
        for (int i = 0; i < 4; ++i)
        {
            const float f = mode.factor(depths[i]);
            const ColorRGBAf& fog = m_Settings.m_FogColor;
            ExpectNear(
                pixels, i * 20 + 10, kHeight / 2,
                Color3{fog.r + (albedo.r - fog.r) * f, fog.g + (albedo.g - fog.g) * f, fog.b + (albedo.b - fog.b) * f});
        }
    }
}
} // namespace cameraglestest
