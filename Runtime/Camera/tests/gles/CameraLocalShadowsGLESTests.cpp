// A spot light's and a point light's shadows through the forward loop's additive passes on Mesa: a cube
// over a ground plane, the footprint worked out by tracing each ground point's ray to the light through
// the cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/tests/gles/ShadowSceneFixture.h"

namespace cameraglestest
{
namespace cameralocalshadowsglestestsdetail
{
using namespace shadowscene;
// Beside the cube, so that its shadow reaches out to +x where the camera sees it.
const Vector3f kLightPosition(-2.5f, 2.5f, 0.5f);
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
    return ForwardOf(50.0f, -30.0f);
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
class CameraLocalShadowsGLESTest : public ShadowSceneGLESTest
{
protected:
    void SetUp() override
    {
        ShadowSceneGLESTest::SetUp();
        // The highest: the maps' texels stay within the pixels left out along the footprint's edges.
        Level().shadowResolution = 3;
        // Only the cube casts, so that the ground's own depth in the maps does not matter.
        AddScene(true, 0);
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
