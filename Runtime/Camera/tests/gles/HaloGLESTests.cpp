#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Halos/FlareLayer.h"
#include "Runtime/Camera/Halos/FlareManager.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Shader.h"

namespace cameraglestest
{
namespace
{
// The glow's half-width: its square then covers one pixel per texel of the 64 × 64 fall-off texture.
constexpr float kSize = 32.0f;

// Halos drawn with the content-built halo shader over the render settings' fall-off, the built-in
// "TessalyHalo".
class HaloGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        InitBuiltinTextures();
        CreateHaloList();
        m_Graphics.m_LightHalo.m_Shader.instanceID = Load("Internal-Halo.shader")->GetInstanceID();
        SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);
        SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
        RenderSettingsRendering().ApplySettings(m_Settings);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
        DestroyHaloList();
        CameraGLESTest::TearDown();
    }
    // Forward: the graphics settings' tiers would choose deferred shading, whose shaders these tests lack.
    Camera* BlackCamera()
    {
        Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        camera->m_RenderingPath = kRenderPathForward;
        return camera;
    }
    void AddHalo(float x, float y, float distance, ColorRGBA32 color, float size = kSize)
    {
        HaloRecord& halo = *HaloListInstance()->FindHalo(HaloListInstance()->AddHalo());
        halo.worldPosition = Vector3f(x, y, distance);
        halo.size = size;
        halo.color = color;
    }
    // The texel of the fall-off texture as its definition gives it.
    static int Falloff(int x, int y)
    {
        const float u = (x - 32 + 0.5f) / 32.0f;
        const float v = (y - 32 + 0.5f) / 32.0f;
        return int(std::lround(255.0f * (1.0f - std::min(1.0f, u * u + v * v))));
    }

    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(HaloGLESTest, AHaloOverBlackReadsBackItsColourTimesTheFalloff)
{
    BlackCamera();
    const ColorRGBA32 color(200, 120, 40, 255);
    AddHalo(0.0f, 0.0f, 100.0f, color);
    const std::vector<Rgba> pixels = Frame();
    // World (x, y) is pixel (x + 40, y + 60): the square covers pixels [8, 72) × [28, 92).
    int checked = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= 8 && x < 72 && y >= 28 && y < 92;
            const int t = inside ? Falloff(x - 8, y - 28) : 0;
            const Rgba expected{uint8_t(std::lround(color.r * t / 255.0)), uint8_t(std::lround(color.g * t / 255.0)),
                                uint8_t(std::lround(color.b * t / 255.0)), 0};
            const Rgba got = At(pixels, x, y);
            if (std::abs(got.r - expected.r) > 2 || std::abs(got.g - expected.g) > 2 ||
                std::abs(got.b - expected.b) > 2)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << got << " for " << expected;
            checked += inside && t > 0;
        }
    EXPECT_GT(checked, 3000);
}

// Two chunks, 64 halos and 1, drawn as one strip: every glow shows and nothing joins them.
TEST_F(HaloGLESTest, SixtyFiveHalosAllShowAndStayApart)
{
    BlackCamera();
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 5; ++column)
            AddHalo(-24.0f + 12.0f * column, -48.0f + 8.0f * row, 100.0f, ColorRGBA32(255, 255, 255, 255), 2.0f);
    const std::vector<Rgba> pixels = Frame();
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 5; ++column)
        {
            const int x = 16 + 12 * column;
            const int y = 12 + 8 * row;
            EXPECT_GT(At(pixels, x, y).r, 150) << x << ", " << y;
            EXPECT_EQ(At(pixels, x + 6, y).r, 0) << x + 6 << ", " << y;
            EXPECT_EQ(At(pixels, x, y + 4).r, 0) << x << ", " << y + 4;
        }
}

TEST_F(HaloGLESTest, AHaloBehindWhatTheCameraDrewIsHidden)
{
    BlackCamera();
    AddQuad(*NewMaterial(*unlit, kBlue), 0.0f, 0.0f, 40.0f, 120.0f, 50.0f);
    AddHalo(0.0f, 0.0f, 100.0f, ColorRGBA32(255, 0, 0, 255));
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(At(pixels, 38, 60), (Rgba{0, 0, 255, 255}));
    EXPECT_GT(At(pixels, 42, 60).r, 240);
    EXPECT_EQ(At(pixels, 42, 60).b, 0);
}

// Counts the occlusion rays a flare pass would cast.
class CountingRaycast : public IRaycast
{
public:
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&, int32_t,
                            bool, int32_t, int32_t, bool) override
    {
    }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    bool Raycast(const Ray&, int32_t, int32_t, RaycastHit&, float) override
    {
        ++rays;
        return false;
    }
    GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }
    int rays = 0;
};

TEST_F(HaloGLESTest, AnEnabledFlareLayerWithoutFlareAssetsChangesNothingVisibleAndCastsNoRay)
{
    CountingRaycast raycast;
    SetRaycastInterface(&raycast);
    // A light's slot whose flare asset does not resolve, as every slot in this system.
    const int32_t slot = FlareManager::Get().AddFlare();
    Camera* camera = BlackCamera();
    AddQuad(*NewMaterial(*unlit, kGreen), 10.0f, 10.0f, 50.0f, 70.0f, 50.0f);
    AddHalo(0.0f, 0.0f, 100.0f, ColorRGBA32(255, 0, 255, 255));
    const std::vector<Rgba> without = Frame();
    auto* layer = static_cast<FlareLayer*>(
        Object::Produce(FlareLayer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    camera->GetGameObject().AttachComponent(*layer);
    layer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_TRUE(layer->GetEnabled());
    EXPECT_EQ(Frame(), without);
    EXPECT_EQ(raycast.rays, 0);
    SetRaycastInterface(nullptr);
    FlareManager::Get().FreeFlare(slot);
}
} // namespace
} // namespace cameraglestest
