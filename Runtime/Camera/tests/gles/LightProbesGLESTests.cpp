// Renderers lit by light probes through the forward loop, read back against the probes' colour.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/tests/ProbeTetrahedralizationBuilder.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

namespace cameraglestest
{
namespace
{
constexpr float kTolerance = 2.0f / 255.0f;

class LightProbesGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        lit = Load("ForwardLit.shader");
        // No ambient light: whatever lights the quad comes from the probes.
        SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
        m_Settings.m_AmbientMode = kAmbientModeFlat;
        m_Settings.m_AmbientSkyColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
        RenderSettingsRendering().ApplySettings(m_Settings);
    }
    void TearDown() override
    {
        SetCurrentLightProbes(nullptr);
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        CameraGLESTest::TearDown();
    }

    // One tetrahedron of probes around everything the cameras see, every probe of the same constant colour.
    // Probes hold linear light, as the ambient probe does; the frame is drawn in gamma space.
    void InstallProbes(const ColorRGBAf& colour)
    {
        LightProbeTetrahedralization data =
            BuildProbeTetrahedralization({Vector3f(-500, -500, -500), Vector3f(1500, -500, -500),
                                          Vector3f(-500, 1500, -500), Vector3f(-500, -500, 1500)},
                                         {{0, 1, 2, 3}});
        dynamic_array<SphericalHarmonicsL2> coefficients;
        for (size_t i = 0; i < data.positions.size(); ++i)
        {
            SphericalHarmonicsL2 sh{};
            sh.AddAmbient(GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b));
            coefficients.push_back(sh);
        }
        ASSERT_TRUE(m_Probes.Load(std::move(data), std::move(coefficients), {}));
        SetCurrentLightProbes(&m_Probes);
    }
    // The last renderer added blends the probes.
    static void UseProbesOnLastRenderer()
    {
        const IntermediateRendererList& renderers = GetRendererScene()->GetIntermediateRenderers();
        renderers.GetItems()[renderers.GetCount() - 1].renderer->m_RendererData.lightProbeUsage =
            RendererData::kBlendProbes;
    }

    Shader* lit = nullptr;
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    LightProbes m_Probes;
};
} // namespace

TEST_F(LightProbesGLESTest, AQuadLitByProbesOfOneColourReadsBackAlbedoTimesThatColour)
{
    InstallProbes(ColorRGBAf(0.9f, 0.5f, 0.25f, 1.0f));
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    const ColorRGBAf albedo(0.8f, 0.6f, 1.0f, 1.0f);
    Material* probeLit = NewMaterial(*lit, albedo);
    FastPropertyName normal;
    normal.AssignFromName("_Normal");
    probeLit->SetColorProperty(normal.index, ColorRGBAf(0.0f, 0.0f, -1.0f, 0.0f));
    AddQuad(*probeLit, 10, 20, 50, 80, 30.0f);
    UseProbesOnLastRenderer();
    // A renderer that does not use probes stays unlit beside it.
    Material* unlitByProbes = NewMaterial(*lit, albedo);
    unlitByProbes->SetColorProperty(normal.index, ColorRGBAf(0.0f, 0.0f, -1.0f, 0.0f));
    AddQuad(*unlitByProbes, 60, 20, 75, 80, 30.0f);

    const std::vector<Rgba> pixels = Frame();
    const float expected[3] = {0.8f * 0.9f, 0.6f * 0.5f, 1.0f * 0.25f};
    for (int y = 22; y < 78; y += 5)
        for (int x = 12; x < 48; x += 5)
        {
            const Rgba got = At(pixels, x, y);
            const uint8_t channels[3] = {got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(channels[c] / 255.0f, expected[c], kTolerance)
                    << "channel " << c << " at (" << x << ", " << y << "), read " << got;
        }
    EXPECT_EQ(At(pixels, 66, 50), (Rgba{0, 0, 0, 255}));
}
} // namespace cameraglestest
