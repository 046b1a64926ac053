// Shadows through the forward loop on Mesa: a cube over a ground plane under a directional light, the
// shadow's footprint worked out by projecting the cube along the light onto the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Camera/tests/gles/ShadowSceneFixture.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Shaders/Material.h"

namespace cameraglestest
{
namespace
{
using namespace shadowscene;
// Most of the shadow falls behind the cube; a strip beside it shows, about ten pixels two inside.
constexpr int kMinimumShadowed = 8;

enum class Seen
{
    kBackground,
    kCube,
    kGround,
};

// What a pixel shows and, on the ground, where.
struct PixelView
{
    Seen seen;
    Vector3f ground;
};

// The scene under one directional light with hard shadows.
class CameraForwardShadowsGLESTest : public ShadowSceneGLESTest
{
protected:
    void SetUp() override
    {
        ShadowSceneGLESTest::SetUp();
        collection = Load("Internal-ScreenSpaceShadows.shader");
        m_Graphics.m_ScreenSpaceShadows.m_Shader.instanceID = collection->GetInstanceID();
    }
    void AddScene(bool groundReceives = true) { ground = ShadowSceneGLESTest::AddScene(groundReceives); }

    // A white directional light of the rotation, with hard shadows of full strength or none.
    void AddLight(const Vector3f& forward, int32_t shadowType)
    {
        SharedLightData& d = NewLight();
        d.m_Type = kLightDirectional;
        d.m_Intensity = 1.0f;
        d.m_Shadows.m_Type = shadowType;
        d.m_Shadows.m_Strength = 1.0f;
        Place(d, Vector3f(0.0f, 0.0f, 0.0f), forward);
    }

    Shader* collection = nullptr;
    Material* ground = nullptr;
};

PixelView ViewOf(int px, int py)
{
    const Vector3f ray = RayOf(px, py);
    if (HitsCube(kCameraPosition, ray, 1e9f))
        return {Seen::kCube, {}};
    if (ray.y >= 0.0f)
        return {Seen::kBackground, {}};
    const Vector3f ground = kCameraPosition + ray * (-kCameraPosition.y / ray.y);
    const bool onGround = std::fabs(ground.x) < kGroundHalfSize && std::fabs(ground.z) < kGroundHalfSize;
    return {onGround ? Seen::kGround : Seen::kBackground, ground};
}

// Whether the ray from the ground point towards the light passes through the cube.
bool InFootprint(const Vector3f& ground, const Vector3f& lightForward)
{
    constexpr int kSteps = 64;
    const float height = 2.0f * kCubeHalfSize;
    for (int i = 0; i <= kSteps; ++i)
    {
        const float y = height * float(i) / kSteps;
        const Vector3f p = ground - lightForward * (y / -lightForward.y);
        if (std::fabs(p.x) <= kCubeHalfSize && std::fabs(p.z) <= kCubeHalfSize)
            return true;
    }
    return false;
}

enum class Expect
{
    kSkip,
    kBlack,
    kLit,
    kShadowed,
};

// The expectation of every pixel that is not the cube: only when no pixel within the inset shows
// something else than it or the cube, so that the footprint's edges, where the map's texels step, and
// the ground's edges are not checked. The cube's own outline is exact and may be near.
// A ground point within the unshadowed rectangle (x, z) counts as lit ground.
std::vector<Expect> Expectations(const Vector3f& lightForward, const Rectf* unshadowed = nullptr)
{
    const auto shadowed = [&](const Vector3f& p)
    {
        if (unshadowed != nullptr && p.x >= unshadowed->x && p.x <= unshadowed->x + unshadowed->width &&
            p.z >= unshadowed->y && p.z <= unshadowed->y + unshadowed->height)
            return false;
        return InFootprint(p, lightForward);
    };
    std::vector<int> kind(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const PixelView view = ViewOf(x, y);
            kind[size_t(y) * kWidth + x] = view.seen == Seen::kGround ? (shadowed(view.ground) ? 3 : 2)
                                           : view.seen == Seen::kCube ? 1
                                                                      : 0;
        }
    std::vector<Expect> out(kind.size(), Expect::kSkip);
    for (int y = kInset; y < kHeight - kInset; ++y)
        for (int x = kInset; x < kWidth - kInset; ++x)
        {
            const int k = kind[size_t(y) * kWidth + x];
            bool uniform = true;
            for (int dy = -kInset; dy <= kInset; ++dy)
                for (int dx = -kInset; dx <= kInset; ++dx)
                {
                    const int n = kind[size_t(y + dy) * kWidth + x + dx];
                    uniform = uniform && (n == k || n == 1);
                }
            if (!uniform || k == 1)
                continue;
            out[size_t(y) * kWidth + x] = k == 0 ? Expect::kBlack : (k == 2 ? Expect::kLit : Expect::kShadowed);
        }
    return out;
}

struct Counts
{
    int black = 0, lit = 0, shadowed = 0;
};

// Every expected pixel within the tolerance: lit ground reads albedo·(N·L + ambient), shadowed ground
// albedo·ambient, the background the clear colour exactly.
Counts Check(const std::vector<Rgba>& pixels, const std::vector<Expect>& expected, const Vector3f& lightForward)
{
    const float nl = std::max(-lightForward.y, 0.0f);
    Counts counts;
    int failures = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const Expect e = expected[size_t(y) * kWidth + x];
            if (e == Expect::kSkip)
                continue;
            const Rgba got = pixels[size_t(y) * kWidth + x];
            if (e == Expect::kBlack)
            {
                ++counts.black;
                if (!(got == Rgba{0, 0, 0, 255}) && failures++ < 5)
                    ADD_FAILURE() << "background at (" << x << ", " << y << ") read " << got;
                continue;
            }
            const float light = e == Expect::kLit ? nl + kAmbient : kAmbient;
            (e == Expect::kLit ? counts.lit : counts.shadowed)++;
            const uint8_t g[3] = {got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c)
            {
                if (std::fabs(g[c] / 255.0f - kAlbedo[c] * light) > kTolerance && failures++ < 5)
                    ADD_FAILURE() << (e == Expect::kLit ? "lit" : "shadowed") << " ground at (" << x << ", " << y
                                  << ") read " << got << ", channel " << c << " expected "
                                  << kAlbedo[c] * light * 255.0f;
            }
        }
    EXPECT_EQ(failures, 0);
    return counts;
}
} // namespace

// One cascade on a tier without cascades: the ground samples the map itself.
TEST_F(CameraForwardShadowsGLESTest, TheCubesShadowDarkensTheGroundToAmbientWithinItsFootprint)
{
    AddScene();
    const Vector3f forward = ForwardOf(50.0f, -30.0f);
    AddLight(forward, 1);
    GfxDeviceBase& device = static_cast<GfxDeviceBase&>(*GfxDeviceInstance());
    device.ResetFrameStats();
    const Counts counts = Check(Frame(), Expectations(forward), forward);
    // The ground and the cube, once each into the one cascade.
    EXPECT_EQ(device.GetFrameStats().shadowCasters, 2);
    EXPECT_GT(counts.black, 100);
    EXPECT_GT(counts.lit, 1000);
    EXPECT_GE(counts.shadowed, kMinimumShadowed);
}

// The light's command buffers run around its shadow map: one before the casters that clears the map's
// depth to 0 leaves nothing in front of it and all the ground in shadow; one after them that clears it
// to 1 leaves no shadow.
TEST_F(CameraForwardShadowsGLESTest, TheLightsCommandBuffersRunBeforeAndAfterItsCasters)
{
    AddScene();
    const Vector3f forward = ForwardOf(50.0f, -30.0f);
    for (const bool after : {false, true})
    {
        SCOPED_TRACE(after ? "after the casters" : "before the casters");
        RemoveLights();
        AddLight(forward, 1);
        RenderingCommandBuffer* clear = RenderingCommandBuffer::Create("Shadow depth");
        CommandStreamWriter stream;
        stream.Clear({1.0f, 1.0f, 1.0f, 1.0f}, kClearDepth, after ? 1.0f : 0.0f);
        stream.WriteInto(*clear);
        m_Lights.back()->GetWritableSharedData().m_CommandBuffers.AddCommandBuffer(
            after ? kLightEventAfterShadowMap : kLightEventBeforeShadowMap, *clear);
        clear->Release();
        std::vector<Expect> expected = Expectations(forward);
        for (Expect& e : expected)
        {
            if (e == Expect::kLit || e == Expect::kShadowed)
                e = after ? Expect::kLit : Expect::kShadowed;
        }
        const Counts counts = Check(Frame(), expected, forward);
        EXPECT_GT(after ? counts.lit : counts.shadowed, 1000);
    }
}

// The footprint's pixels lit throughout: by a light without shadows, and by one with shadows on a
// ground drawn in the transparent run, which never renders shadow maps nor applies shadow keywords.
TEST_F(CameraForwardShadowsGLESTest, WithoutShadowsOrOnATransparentGroundTheFootprintIsLit)
{
    AddScene();
    const Vector3f forward = ForwardOf(50.0f, -30.0f);
    for (const bool transparent : {false, true})
    {
        SCOPED_TRACE(transparent ? "transparent ground" : "no shadows");
        ground->SetCustomRenderQueue(transparent ? 3000 : -1);
        AddLight(forward, transparent ? 1 : 0);
        const std::vector<Rgba> pixels = Frame();
        std::vector<Expect> expected = Expectations(forward);
        int footprint = 0;
        for (Expect& e : expected)
        {
            if (e == Expect::kShadowed)
            {
                e = Expect::kLit;
                ++footprint;
            }
        }
        EXPECT_GE(footprint, kMinimumShadowed);
        Check(pixels, expected, forward);
        RemoveLights();
    }
}

// The footprint follows the light: lowered by 10° and turned 10° further about the vertical, the shadow
// darkens pixels outside the footprint it had, as the projection predicts. A turn about one axis alone
// moves the visible part of the footprint by less than the inset on this target.
TEST_F(CameraForwardShadowsGLESTest, TurningTheLightMovesTheFootprintWherePredicted)
{
    AddScene();
    const Vector3f forward = ForwardOf(40.0f, -40.0f);
    AddLight(forward, 1);
    const Vector3f before = ForwardOf(50.0f, -30.0f);
    const std::vector<Expect> after = Expectations(forward);
    int darkened = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            darkened += after[size_t(y) * kWidth + x] == Expect::kShadowed && !InFootprint(ViewOf(x, y).ground, before);
    EXPECT_GT(darkened, 3);
    const Counts counts = Check(Frame(), after, forward);
    EXPECT_GE(counts.shadowed, kMinimumShadowed);
}

// A tier with cascades collects the light's shadow on screen first; the ground reads the same.
TEST_F(CameraForwardShadowsGLESTest, OnACascadedTierTheScreenSpaceShadowDarkensTheSameFootprint)
{
    AddScene();
    UseCascadedTier();
    const Vector3f forward = ForwardOf(50.0f, -30.0f);
    AddLight(forward, 1);
    const Counts counts = Check(Frame(), Expectations(forward), forward);
    EXPECT_GE(counts.shadowed, kMinimumShadowed);
}
// A patch over the footprint that takes no shadows, drawn right after the receiving ground (a queue
// later), must not keep the ground's shadow keywords: it reads lit.
TEST_F(CameraForwardShadowsGLESTest, AnObjectThatTakesNoShadowsDrawnAfterAReceiverIsLit)
{
    AddScene();
    const Rectf patch(-1.5f, -0.5f, 1.0f, 2.0f);
    std::vector<glestest::Vertex> corners;
    for (const auto& [x, z] :
         {std::pair{patch.x, patch.y}, std::pair{patch.x + patch.width, patch.y},
          std::pair{patch.x + patch.width, patch.y + patch.height}, std::pair{patch.x, patch.y + patch.height}})
        corners.push_back(Corner(x, 0.01f, z));
    Material* after = NewMaterial(*lit, ColorRGBAf(kAlbedo[0], kAlbedo[1], kAlbedo[2], 1.0f), 2001);
    SetNormal(*after, Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    AddMesh(*after, corners, BothWindings({0, 1, 2, 0, 2, 3}),
            AABB(Vector3f(patch.x + patch.width / 2.0f, 0.01f, patch.y + patch.height / 2.0f),
                 Vector3f(patch.width / 2.0f, 0.01f, patch.height / 2.0f)),
            0, false, 0, false);
    const Vector3f forward = ForwardOf(50.0f, -30.0f);
    AddLight(forward, 1);
    const std::vector<Expect> expected = Expectations(forward, &patch);
    int patchFootprint = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            patchFootprint +=
                expected[size_t(y) * kWidth + x] == Expect::kLit && InFootprint(ViewOf(x, y).ground, forward);
    EXPECT_GE(patchFootprint, kMinimumShadowed);
    Check(Frame(), expected, forward);
}
} // namespace cameraglestest
