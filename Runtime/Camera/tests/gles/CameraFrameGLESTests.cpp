#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace cameraglestest;
using CameraFrameGLES = CameraGLESTest;

TEST_F(CameraFrameGLES, ASolidColourCameraClearsToItsBackground)
{
    NewCamera(0.0f, 2, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));
    const std::vector<Rgba> pixels = Frame();
    for (const Rgba& pixel : {At(pixels, 0, 0), At(pixels, 79, 119), At(pixels, 40, 60)})
        EXPECT_EQ(pixel, (Rgba{51, 102, 153, 255}));
}

// The second camera's viewport is the right half: its clear is the clear shader's quad, which leaves the
// first camera's left half. Cameras that clear only depth, or nothing, keep every pixel.
TEST_F(CameraFrameGLES, ACameraClearsOnlyItsViewportAndKeepsWhatEarlierCamerasDrew)
{
    NewCamera(0.0f, 2, kRed);
    NewCamera(1.0f, 2, kGreen, Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    NewCamera(2.0f, 3, kBlue);
    NewCamera(3.0f, 4, kBlue);
    const std::vector<Rgba> pixels = Frame();
    for (int y : {0, 60, 119})
    {
        EXPECT_EQ(At(pixels, 0, y), (Rgba{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 39, y), (Rgba{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 40, y), (Rgba{0, 255, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 79, y), (Rgba{0, 255, 0, 255})) << y;
    }
}

// Each camera sees its own layer. The second camera clears only depth, so its quad over the left half
// lands on what the first drew, whatever the two quads' distances.
TEST_F(CameraFrameGLES, CamerasDrawInDepthOrderOverEachOther)
{
    Camera* first = NewCamera(0.0f, 2, kBlue);
    Camera* second = NewCamera(1.0f, 3, kBlue);
    first->m_CullingMask.m_Bits = 1u << 0;
    second->m_CullingMask.m_Bits = 1u << 1;
    AddQuad(*NewMaterial(*unlit, kRed), 0, 0, kWidth, kHeight, 5.0f, 0);
    AddQuad(*NewMaterial(*unlit, kGreen), 0, 0, kWidth / 2, kHeight, 50.0f, 1);
    const std::vector<Rgba> pixels = Frame();
    for (int y : {0, 60, 119})
    {
        EXPECT_EQ(At(pixels, 0, y), (Rgba{0, 255, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 39, y), (Rgba{0, 255, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 40, y), (Rgba{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(pixels, 79, y), (Rgba{255, 0, 0, 255})) << y;
    }
}

// Half-transparent blue behind half-transparent red over black, drawn back to front:
// red/2 + (blue/2 + black/2)/2 = (0.5, 0, 0.25), whichever quad was made first.
TEST_F(CameraFrameGLES, TransparentQuadsBlendBackToFrontWhateverTheirCreationOrder)
{
    NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    Material* nearRed = NewMaterial(*blended, ColorRGBAf(1.0f, 0.0f, 0.0f, 0.5f), 3000);
    Material* farBlue = NewMaterial(*blended, ColorRGBAf(0.0f, 0.0f, 1.0f, 0.5f), 3000);
    for (bool nearFirst : {true, false})
    {
        if (nearFirst)
        {
            AddQuad(*nearRed, 0, 0, kWidth, kHeight, 5.0f);
            AddQuad(*farBlue, 0, 0, kWidth, kHeight, 10.0f);
        }
        else
        {
            AddQuad(*farBlue, 0, 0, kWidth, kHeight, 10.0f);
            AddQuad(*nearRed, 0, 0, kWidth, kHeight, 5.0f);
        }
        const Rgba pixel = At(Frame(), 40, 60);
        EXPECT_NEAR(pixel.r, 128, 2) << nearFirst;
        EXPECT_NEAR(pixel.g, 0, 2) << nearFirst;
        EXPECT_NEAR(pixel.b, 64, 2) << nearFirst;
        GetRendererScene()->GetIntermediateRenderers().Truncate(0);
    }
}

// An off-screen camera draws four coloured squares into a 16 × 16 texture before the on-screen camera
// draws a 16 × 16 quad of it, texel for texel.
TEST_F(CameraFrameGLES, AnOffscreenCamerasTextureDrawsOnAnOnscreenQuadTexelForTexel)
{
    RenderTexture* texture = objecttransfertests::ProduceNew<RenderTexture>();
    m_Objects.push_back(texture);
    texture->SetWidth(16);
    texture->SetHeight(16);
    texture->ApplyFilterMode(0);
    Camera* offscreen = NewCamera(5.0f, 2, kBlue);
    offscreen->SetTargetBuffersFromTexture(texture);
    offscreen->m_TargetTexture = texture;
    offscreen->SetOrthographicSize(8.0f);
    offscreen->m_CullingMask.m_Bits = 1u << 1;
    CameraListInstance()->RemoveCamera(offscreen);
    CameraListInstance()->AddCamera(offscreen);
    Camera* onscreen = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    onscreen->m_CullingMask.m_Bits = 1u << 2;

    const ColorRGBAf colours[4] = {kRed, kGreen, ColorRGBAf(1.0f, 1.0f, 0.0f, 1.0f),
                                   ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f)};
    for (int i = 0; i < 4; ++i)
    {
        const float x0 = (i % 2) * 8.0f - 8.0f, y0 = (i / 2) * 8.0f - 8.0f;
        AddWorldQuad(*NewMaterial(*unlit, colours[i]), x0, y0, x0 + 8.0f, y0 + 8.0f, 10.0f, 1, false);
    }
    Material* sampled = NewMaterial(*textured, kRed);
    FastPropertyName mainTex;
    mainTex.AssignFromName("_MainTex");
    sampled->SetTextureProperty(mainTex.index, texture);
    AddWorldQuad(*sampled, -kWidth / 2.0f, -kHeight / 2.0f, 16.0f - kWidth / 2.0f, 16.0f - kHeight / 2.0f, 10.0f, 2,
                 true);

    const std::vector<Rgba> pixels = Frame();
    const Rgba expected[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(At(pixels, x, y), expected[(y / 8) * 2 + x / 8]) << x << ", " << y;
    EXPECT_EQ(At(pixels, 16, 0), (Rgba{0, 0, 0, 255}));
    offscreen->SetTargetBuffersFromTexture(nullptr);
}

TEST_F(CameraFrameGLES, ABuiltinShaderWithTooFewPassesIsReportedAndMakesNoMaterial)
{
    Material* slot = nullptr;
    LogCapture log;
    GetBuiltinShaderMaterial(PPtr<Shader>(unlit), slot, 2);
    EXPECT_EQ(log.Count("This custom render path shader needs to have at least 2 passes."), 1);
    EXPECT_EQ(slot, nullptr);

    GetBuiltinShaderMaterial(PPtr<Shader>(unlit), slot, 1);
    ASSERT_NE(slot, nullptr);
    m_Objects.push_back(slot);
    EXPECT_EQ(slot->GetShaderInstanceID(), unlit->GetInstanceID());
    EXPECT_EQ(slot->GetHideFlags(), 61u);
    GetBuiltinShaderMaterial(PPtr<Shader>(blended), slot, 1);
    EXPECT_EQ(slot->GetShaderInstanceID(), blended->GetInstanceID());
}
} // namespace
