// A spot light's and a point light's shadows through the forward loop's additive passes on Mesa: a cube
// over a ground plane, the footprint worked out by tracing each ground point's ray to the light through
// the cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace cameraglestest
{
namespace cameralocalshadowsglestestsdetail
{
constexpr float kTolerance = 2.0f / 255.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kFieldOfView = 60.0f;
constexpr float kAmbient = 0.2f;
constexpr float kAlbedo[3] = {0.8f, 0.6f, 0.4f};
const Vector3f kCameraPosition(0.0f, 4.0f, -6.0f);
constexpr float kGroundHalfSize = 5.0f;
constexpr float kCubeHalfSize = 0.5f;
// Beside the cube, so that its shadow reaches out to +x where the camera sees it.
const Vector3f kLightPosition(-2.5f, 2.5f, 0.5f);
// How far inside or outside the footprint, in pixels, a pixel must be to be checked.
constexpr int kInset = 2;
constexpr int kMinimumShadowed = 40;

// The light's set-up as the test shader reads it: a spot lights its cone fully, a point light falls off
// by the attenuation texture; the point light's forward axis does not matter.
struct LocalLight
{
    LightType type;
    float range;
    float intensity;
    Vector3f forward;
    float spotAngle;
};
const LocalLight kSpot{kLightSpot, 15.0f, 1.0f, Vector3f(4.0f, -2.5f, 0.0f), 100.0f};
const LocalLight kPoint{kLightPoint, 10.0f, 4.0f, Vector3f(0.0f, 0.0f, 1.0f), 30.0f};

enum class Kind
{
    kBackground,
    kCube,
    kLit,
    kShadowed,
    // Ground outside the spot's cone: as dark as the shadow, but never checked next to lit ground.
    kUnlit,
};

struct PixelView
{
    Kind kind;
    Vector3f ground;
    // In the shadow of a directional light as well, when there is one.
    bool sunShadowed = false;
};

// The ray through the pixel's centre, from the camera's basis: it looks at the origin.
Vector3f RayOf(int px, int py)
{
    const Vector3f forward = Normalize(-kCameraPosition);
    const Vector3f right = Normalize(Cross(Vector3f(0.0f, 1.0f, 0.0f), forward));
    const Vector3f up = Cross(forward, right);
    const float t = std::tan(kFieldOfView / 2.0f * kDegrees);
    const float nx = (float(px) + 0.5f) / kWidth * 2.0f - 1.0f;
    const float ny = (float(py) + 0.5f) / kHeight * 2.0f - 1.0f;
    return forward + right * (nx * t * kWidth / kHeight) + up * (ny * t);
}

bool HitsCube(const Vector3f& origin, const Vector3f& ray, float maxT)
{
    float enter = 0.0f;
    float leave = maxT;
    const float lo[3] = {-kCubeHalfSize, 0.0f, -kCubeHalfSize};
    const float hi[3] = {kCubeHalfSize, 2.0f * kCubeHalfSize, kCubeHalfSize};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float r[3] = {ray.x, ray.y, ray.z};
    for (int a = 0; a < 3; ++a)
    {
        const float t0 = (lo[a] - o[a]) / r[a];
        const float t1 = (hi[a] - o[a]) / r[a];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    return enter <= leave;
}

bool InCone(const Vector3f& p, const LocalLight& light)
{
    const Vector3f d = p - kLightPosition;
    return Dot(Normalize(d), Normalize(light.forward)) > std::cos(light.spotAngle / 2.0f * kDegrees) &&
           Magnitude(d) < light.range;
}

// A directional light of the same rotation as the forward shadows' scene, its shadow behind the cube and
// to the left, the local light's to the right.
Vector3f SunForward()
{
    constexpr float x = 50.0f * kDegrees;
    constexpr float y = -30.0f * kDegrees;
    return Vector3f(std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x));
}

PixelView ViewOf(int px, int py, const LocalLight& light, bool sun)
{
    const Vector3f ray = RayOf(px, py);
    if (HitsCube(kCameraPosition, ray, 1e9f))
        return {Kind::kCube, {}};
    if (ray.y >= 0.0f)
        return {Kind::kBackground, {}};
    const Vector3f p = kCameraPosition + ray * (-kCameraPosition.y / ray.y);
    if (std::fabs(p.x) >= kGroundHalfSize || std::fabs(p.z) >= kGroundHalfSize)
        return {Kind::kBackground, {}};
    // The segments from the ground point towards the lights, a little off the ground so that the cube's
    // base does not count.
    const Vector3f lift(0.0f, 1e-3f, 0.0f);
    const bool sunShadowed = sun && HitsCube(p + lift, -SunForward(), 1e9f);
    if (light.type == kLightSpot && !InCone(p, light))
        return {Kind::kUnlit, p, sunShadowed};
    return {HitsCube(p + lift, kLightPosition - p, 1.0f) ? Kind::kShadowed : Kind::kLit, p, sunShadowed};
}

// The light the additive pass adds at a lit ground point, facing up.
float AddedLight(const Vector3f& p, const LocalLight& light)
{
    const Vector3f toLight = kLightPosition - p;
    const float nl = std::max(toLight.y / Magnitude(toLight), 0.0f);
    const float attenuation =
        light.type == kLightPoint
            ? LightAttenuation(std::min(SqrMagnitude(toLight) / (light.range * light.range), 1.0f))
            : 1.0f;
    return light.intensity * nl * attenuation;
}

// Every pixel's kind, and whether it is checked: only when no pixel within the inset is of another kind
// than it or the cube, so that the footprint's and the cone's edges, where the maps' texels step, are not.
struct Expected
{
    std::vector<PixelView> views;
    std::vector<bool> checked;
};

Expected Expectations(const LocalLight& light, bool sun = false)
{
    Expected out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            out.views.push_back(ViewOf(x, y, light, sun));
    out.checked.assign(out.views.size(), false);
    for (int y = kInset; y < kHeight - kInset; ++y)
        for (int x = kInset; x < kWidth - kInset; ++x)
        {
            const PixelView& k = out.views[size_t(y) * kWidth + x];
            bool uniform = k.kind != Kind::kCube;
            for (int dy = -kInset; dy <= kInset; ++dy)
                for (int dx = -kInset; dx <= kInset; ++dx)
                {
                    const PixelView& n = out.views[size_t(y + dy) * kWidth + x + dx];
                    uniform =
                        uniform && (n.kind == Kind::kCube || (n.kind == k.kind && n.sunShadowed == k.sunShadowed));
                }
            out.checked[size_t(y) * kWidth + x] = uniform;
        }
    return out;
}

struct Counts
{
    int lit = 0, shadowed = 0, sunShadowed = 0;
};

// Lit ground reads albedo·(ambient + the added light), the footprint albedo·(ambient + the added light
// times what the shadow leaves of it), unlit ground albedo·ambient, the background the clear colour
// exactly. With the sun, ground outside its shadow takes its N·L too.
Counts Check(const std::vector<Rgba>& pixels, const Expected& expected, const LocalLight& light, float footprintLight,
             bool sun = false)
{
    Counts counts;
    int failures = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (!expected.checked[i])
            continue;
        const PixelView& view = expected.views[i];
        const Rgba got = pixels[i];
        const int x = int(i % kWidth);
        const int y = int(i / kWidth);
        if (view.kind == Kind::kBackground)
        {
            if (!(got == Rgba{0, 0, 0, 255}) && failures++ < 5)
                ADD_FAILURE() << "background at (" << x << ", " << y << ") read " << got;
            continue;
        }
        counts.lit += view.kind == Kind::kLit;
        counts.shadowed += view.kind == Kind::kShadowed;
        counts.sunShadowed += view.sunShadowed;
        const float share = view.kind == Kind::kLit ? 1.0f : (view.kind == Kind::kShadowed ? footprintLight : 0.0f);
        const float sunLight = sun && !view.sunShadowed ? -SunForward().y : 0.0f;
        const float added = share * AddedLight(view.ground, light) + sunLight;
        const uint8_t g[3] = {got.r, got.g, got.b};
        for (int c = 0; c < 3; ++c)
        {
            const float want = std::min(kAlbedo[c] * kAmbient + kAlbedo[c] * added, 1.0f);
            if (std::fabs(g[c] / 255.0f - want) > kTolerance && failures++ < 5)
                ADD_FAILURE() << (view.kind == Kind::kShadowed ? "shadowed" : "other") << " ground at (" << x << ", "
                              << y << ") read " << got << ", channel " << c << " expected " << want * 255.0f;
        }
    }
    EXPECT_EQ(failures, 0);
    return counts;
}
} // namespace cameralocalshadowsglestestsdetail

namespace clsd = cameralocalshadowsglestestsdetail;

// The smallest shadowed scene without a directional light: the ground takes its light from one additive
// spot or point light with hard shadows of full strength, or none.
class CameraLocalShadowsGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        InitBuiltinTextures();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        lit = Load("ForwardLit.shader");
        SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);

        QualitySetting level;
        level.shadows = 1;
        level.shadowDistance = 20.0f;
        level.shadowProjection = 0;
        level.shadowCascades = 1;
        level.pixelLightCount = 4;
        // The highest: the maps' texels stay within the pixels left out along the footprint's edges.
        level.shadowResolution = 3;
        m_Quality.m_QualitySettings = {level};
        m_Quality.m_CurrentQuality = 0;
        SetGameManagerByIndex(kQualitySettingsManager, &m_Quality);

        SetGameManagerByIndex(kBuildSettingsManager, &m_Build);

        SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
        m_Settings.m_AmbientMode = kAmbientModeFlat;
        m_Settings.m_AmbientSkyColor = ColorRGBAf(clsd::kAmbient, clsd::kAmbient, clsd::kAmbient, 1.0f);
        RenderSettingsRendering().ApplySettings(m_Settings);
        AddScene();
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        SetGameManagerByIndex(kBuildSettingsManager, nullptr);
        SetGameManagerByIndex(kQualitySettingsManager, nullptr);
        SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
        RemoveLights();
        CameraGLESTest::TearDown();
    }

    // Only the cube casts, so that the ground's own depth in the maps does not matter.
    void AddScene()
    {
        Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        camera->SetOrthographic(false);
        camera->SetFieldOfView(clsd::kFieldOfView);
        camera->SetNear(0.3f);
        camera->SetFar(50.0f);
        camera->m_RenderingPath = kRenderPathForward;
        Quaternionf rotation;
        ASSERT_TRUE(LookRotation(-clsd::kCameraPosition, Vector3f(0.0f, 1.0f, 0.0f), rotation));
        auto* transform =
            static_cast<Transform*>(m_GameObjects.back()->GetComponentOfType(*Transform::GetStaticTypeRecord()));
        transform->SetPositionAndRotation(clsd::kCameraPosition, rotation);

        Material* ground = NewMaterial(*lit, ColorRGBAf(clsd::kAlbedo[0], clsd::kAlbedo[1], clsd::kAlbedo[2], 1.0f));
        SetNormal(*ground, Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
        const float g = clsd::kGroundHalfSize;
        std::vector<glestest::Vertex> plane;
        for (const auto& [x, z] : {std::pair{-g, -g}, std::pair{g, -g}, std::pair{g, g}, std::pair{-g, g}})
            plane.push_back(Corner(x, 0.0f, z));
        AddMesh(*ground, plane, BothWindings({0, 1, 2, 0, 2, 3}),
                AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(g, 0.01f, g)), 0, false, 0, true);

        Material* cube = NewMaterial(*lit, ColorRGBAf(0.2f, 0.4f, 0.9f, 1.0f));
        const float h = clsd::kCubeHalfSize;
        SetNormal(*cube, Vector4f(0.0f, h, 0.0f, 1.0f));
        std::vector<glestest::Vertex> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(Corner((i & 1) != 0 ? h : -h, (i & 2) != 0 ? 2.0f * h : 0.0f, (i & 4) != 0 ? h : -h));
        const std::vector<uint16_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                             2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        AddMesh(*cube, corners, BothWindings(faces), AABB(Vector3f(0.0f, h, 0.0f), Vector3f(h, h, h)), 0, false, 1,
                false);
    }

    // A white light at the light position, with hard shadows (type 1) of a strength or none (0). The bias
    // is small: the spot's is in clip depth, where the default pushes the cube behind the ground it shadows.
    void AddLight(const clsd::LocalLight& local, int32_t shadowType, float strength = 1.0f)
    {
        SharedLightData& d = NewLight();
        d.m_Type = local.type;
        d.m_Range = local.range;
        d.m_SpotAngle = local.spotAngle;
        d.m_Intensity = local.intensity;
        d.m_Lightmapping = kLightmappingRealtime;
        d.m_RenderMode = 1;
        d.m_Shadows.m_Type = shadowType;
        d.m_Shadows.m_Strength = strength;
        d.m_Shadows.m_Bias = 0.002f;
        Place(d, clsd::kLightPosition, local.forward);
    }
    // A white directional light with hard shadows of full strength: the forward loop's main light.
    void AddSun()
    {
        SharedLightData& d = NewLight();
        d.m_Type = kLightDirectional;
        d.m_Intensity = 1.0f;
        d.m_Shadows.m_Type = 1;
        d.m_Shadows.m_Strength = 1.0f;
        Place(d, Vector3f(0.0f, 0.0f, 0.0f), clsd::SunForward());
    }
    SharedLightData& NewLight()
    {
        Light* light =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Lights.push_back(light);
        light->ResetToDefaults();
        light->RegisterWithManagers();
        SharedLightData& d = light->GetWritableSharedData();
        d.m_Lightmapping = kLightmappingRealtime;
        d.m_RenderMode = 1;
        return d;
    }
    void Place(SharedLightData& d, const Vector3f& position, const Vector3f& forward)
    {
        const Vector3f z = Normalize(forward);
        const Vector3f helper = std::fabs(z.y) < 0.9f ? Vector3f(0.0f, 1.0f, 0.0f) : Vector3f(1.0f, 0.0f, 0.0f);
        const Vector3f x = Normalize(Cross(helper, z));
        d.m_LocalToWorld.MakeBasisAndPosition(position, x, Cross(z, x), z);
        Matrix4x4f::InvertAffine(d.m_LocalToWorld, d.m_WorldToLocal);
        m_Lights.back()->Refresh();
    }
    void RemoveLights()
    {
        for (Light* light : m_Lights)
        {
            light->UnregisterFromManagers();
            Object::DestroyAndFree(light);
        }
        m_Lights.clear();
    }

    static glestest::Vertex Corner(float x, float y, float z)
    {
        glestest::Vertex v = glestest::At(x, y);
        v.z = z;
        return v;
    }
    static std::vector<uint16_t> BothWindings(std::vector<uint16_t> indices)
    {
        const size_t count = indices.size();
        for (size_t i = 0; i < count; i += 3)
            for (size_t k : {i, i + 2, i + 1})
                indices.push_back(indices[k]);
        return indices;
    }
    static void SetNormal(Material& material, const Vector4f& surface)
    {
        FastPropertyName normal;
        normal.AssignFromName("_Normal");
        material.SetColorProperty(normal.index, ColorRGBAf(surface.x, surface.y, surface.z, surface.w));
    }

    Shader* lit = nullptr;
    std::vector<Light*> m_Lights;
    BuildSettings m_Build{kMemBaseObject, kCreateObjectDefault};
    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
    QualitySettings m_Quality{kMemBaseObject, kCreateObjectDefault};
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
};

// The spot's shadow is sampled from its depth map, the point light's from its cube of distances; at full
// strength both darken the footprint to ambient, at half strength they take half the light from it, and
// they leave the rest of the ground lit as the light falls.
TEST_F(CameraLocalShadowsGLESTest, ALocalLightsShadowDarkensItsFootprintByItsStrength)
{
    for (const clsd::LocalLight* light : {&clsd::kSpot, &clsd::kPoint})
        for (const float strength : {1.0f, 0.5f})
        {
            SCOPED_TRACE(light->type == kLightSpot ? "spot" : "point");
            SCOPED_TRACE(strength);
            RemoveLights();
            AddLight(*light, 1, strength);
            const clsd::Counts counts = clsd::Check(Frame(), clsd::Expectations(*light), *light, 1.0f - strength);
            EXPECT_GT(counts.lit, 500);
            EXPECT_GE(counts.shadowed, clsd::kMinimumShadowed);
        }
}

// The footprint reads lit by a light without shadows, and by one with shadows in a build without local
// light shadows, where no receiver takes additive lights' shadows.
TEST_F(CameraLocalShadowsGLESTest, WithoutTheLightsShadowsTheFootprintIsLit)
{
    for (const clsd::LocalLight* light : {&clsd::kSpot, &clsd::kPoint})
        for (const bool localShadowsBuilt : {true, false})
        {
            SCOPED_TRACE(light->type == kLightSpot ? "spot" : "point");
            SCOPED_TRACE(localShadowsBuilt ? "no shadows" : "no local shadows in the build");
            m_Build.hasLocalLightShadows = localShadowsBuilt;
            RemoveLights();
            AddLight(*light, localShadowsBuilt ? 0 : 1);
            const clsd::Counts counts = clsd::Check(Frame(), clsd::Expectations(*light), *light, 1.0f);
            EXPECT_GE(counts.shadowed, clsd::kMinimumShadowed);
        }
}

// Beside a main directional light's shadow, which the base pass samples from its own map: each light's
// map and constants stay its own through the base and additive passes of both objects.
TEST_F(CameraLocalShadowsGLESTest, AMainLightsShadowAndALocalLightsShadowFallEachWherePredicted)
{
    for (const clsd::LocalLight* light : {&clsd::kSpot, &clsd::kPoint})
    {
        SCOPED_TRACE(light->type == kLightSpot ? "spot" : "point");
        RemoveLights();
        AddSun();
        AddLight(*light, 1);
        const clsd::Counts counts = clsd::Check(Frame(), clsd::Expectations(*light, true), *light, 0.0f, true);
        EXPECT_GE(counts.shadowed, clsd::kMinimumShadowed);
        EXPECT_GE(counts.sunShadowed, 8);
    }
}
} // namespace cameraglestest
