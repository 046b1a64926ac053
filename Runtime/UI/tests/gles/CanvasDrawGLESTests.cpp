#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/tests/UIShaderAssets.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace
{
struct Rgba
{
    uint8_t r, g, b, a;
};

// 6 × 6 quads on an 8-pixel grid in the 80 × 120 main target, each of its own colour.
constexpr int kColumns = 10;
constexpr int kSize = 6;
constexpr int kPitch = 8;

ColorRGBA32 ColorOf(int quad)
{
    return ColorRGBA32(uint8_t(20 + (quad % kColumns) * 23), uint8_t(20 + (quad / kColumns) * 23), 200, 255);
}

// The UI shader written by the content tool, loaded as the player loads it, over the built-in textures.
class CanvasDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        m_Shaders = std::make_unique<uitest::ShaderAssets>();
        uiShader = &m_Shaders->UIDefault();
        ASSERT_TRUE(uiShader->IsSupported());
        if (GetBuiltinWhiteTexture() == nullptr)
            InitBuiltinTextures();
        gles = glestest::DrawIntoMainTarget();
        device = dynamic_cast<GfxDeviceBase*>(GfxDeviceInstance());
        ASSERT_NE(device, nullptr);
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        canvas = &scene.Attach<Canvas>(scene.Add(nullptr));
    }
    void TearDown() override
    {
        m_Scene.reset();
        m_Shaders.reset();
    }

    // A canvas material draws its renderers' texture, white here as the engine UI package gives elements
    // without one.
    Material& NewUIMaterial()
    {
        Material& material = scene.NewMaterial(uiShader);
        material.SetTextureProperty(FastPropertyName::IdFromName("_MainTex"), GetBuiltinWhiteTexture());
        return material;
    }

    CanvasRenderer& AddQuad(GameObject& parent, int quad, Material& material)
    {
        const float x = float((quad % kColumns) * kPitch + 1), y = float((quad / kColumns) * kPitch + 1);
        auto& renderer = scene.Attach<CanvasRenderer>(scene.Add(&parent, Vector3f(x, y, 0)));
        renderer.SetMesh(&scene.Quad(0, 0, kSize, kSize, ColorOf(quad)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(&material, 0);
        return renderer;
    }

    // Draws the display's overlay canvases; answers the device's draw calls meanwhile.
    int DrawOverlays()
    {
        const int before = device->GetFrameStats().drawCalls;
        GetCanvasManager()->DrawOverlayCanvases(0);
        return device->GetFrameStats().drawCalls - before;
    }
    std::vector<Rgba> ReadBack()
    {
        const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
        std::vector<Rgba> pixels(bytes.size() / 4);
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
        return pixels;
    }
    // Every pixel of each quad is its expected colour within the tolerance; the gaps stay black.
    void ExpectQuads(int count, const std::vector<Rgba>& expected, int tolerance = 0)
    {
        ExpectPixels(
            count, [&](int quad, int, int) { return expected[size_t(quad)]; }, tolerance);
    }
    // The same with the colour of each pixel of a quad given by its column and row in the quad, counted
    // from the bottom left.
    void ExpectPixels(int count, const std::function<Rgba(int quad, int column, int row)>& expected, int tolerance = 0)
    {
        const std::vector<Rgba> pixels = ReadBack();
        const int width = glestest::MainTarget().color->width;
        int wrong = 0;
        for (int quad = 0; quad < count; ++quad)
        {
            const int left = (quad % kColumns) * kPitch, bottom = (quad / kColumns) * kPitch;
            for (int y = bottom; y < bottom + kPitch; ++y)
                for (int x = left; x < left + kPitch; ++x)
                {
                    const bool in = x > left && x <= left + kSize && y > bottom && y <= bottom + kSize;
                    const Rgba want = in ? expected(quad, x - left - 1, y - bottom - 1) : Rgba{0, 0, 0, 255};
                    const Rgba& got = pixels[size_t(y) * size_t(width) + size_t(x)];
                    const bool near = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                                      std::abs(got.b - want.b) <= tolerance;
                    if (!near && wrong++ < 4)
                        ADD_FAILURE() << "quad " << quad << " pixel (" << x << ", " << y << ") is " << int(got.r)
                                      << ", " << int(got.g) << ", " << int(got.b);
                }
        }
        EXPECT_EQ(wrong, 0);
    }
    // Two texels side by side, sampled without filtering: the left half of a quad shows the first.
    Texture2D& TwoTexels(const ColorRGBAf& left, const ColorRGBAf& right)
    {
        Texture2D& texture = scene.NewTexture();
        EXPECT_TRUE(texture.InitTexture(2, 1, kTexFormatRGBA32, 0, 1, -1, nullptr));
        const ColorRGBAf texels[2] = {left, right};
        texture.SetPixels(0, 0, 2, 1, 2, texels, 0, 0);
        texture.GetSettings().m_FilterMode = 0;
        texture.Apply(false, false);
        return texture;
    }
    static std::vector<Rgba> Opaque(int count)
    {
        std::vector<Rgba> colors;
        for (int quad = 0; quad < count; ++quad)
        {
            const ColorRGBA32 c = ColorOf(quad);
            colors.push_back(Rgba{c.r, c.g, c.b, 255});
        }
        return colors;
    }

    std::unique_ptr<uitest::Scene> m_Scene = std::make_unique<uitest::Scene>();
    uitest::Scene& scene = *m_Scene;
    std::unique_ptr<uitest::ShaderAssets> m_Shaders;
    Shader* uiShader = nullptr;
    GfxDeviceGLES* gles = nullptr;
    GfxDeviceBase* device = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

// Both UI shaders the content tool wrote compile on Mesa, under their names.
TEST_F(CanvasDrawGLES, TheUIShadersCompileOnMesa)
{
    EXPECT_STREQ(m_Shaders->UIDefault().GetName(), "UI/Default");
    EXPECT_TRUE(m_Shaders->UIDefault().IsSupported());
    EXPECT_STREQ(m_Shaders->UIDefaultETC1().GetName(), "UI/DefaultETC1");
    EXPECT_TRUE(m_Shaders->UIDefaultETC1().IsSupported());
}

TEST_F(CanvasDrawGLES, AHundredRenderersOfOneMaterialDrawInOneDraw)
{
    Material& material = NewUIMaterial();
    for (int quad = 0; quad < 100; ++quad)
        AddQuad(canvas->GetGameObject(), quad, material);
    EXPECT_EQ(DrawOverlays(), 1);
    ExpectQuads(100, Opaque(100));
}

// The second material takes over at renderer 40 in depth order and renderer 70 goes back to the first.
TEST_F(CanvasDrawGLES, AnotherMaterialSplitsTheDrawAtThatRenderer)
{
    Material& first = NewUIMaterial();
    Material& second = NewUIMaterial();
    for (int quad = 0; quad < 100; ++quad)
        AddQuad(canvas->GetGameObject(), quad, quad >= 40 && quad < 70 ? second : first);
    EXPECT_EQ(DrawOverlays(), 3);
    ExpectQuads(100, Opaque(100));
}

// A group at alpha 0.5 over ten of the quads: blended over black they come out at half their colour.
TEST_F(CanvasDrawGLES, AGroupAtHalfAlphaHalvesItsRenderersOverBlack)
{
    Material& material = NewUIMaterial();
    GameObject& faded = scene.Add(&canvas->GetGameObject());
    scene.Attach<CanvasGroup>(faded).SetAlpha(0.5f);
    for (int quad = 0; quad < 20; ++quad)
        AddQuad(quad < 10 ? faded : canvas->GetGameObject(), quad, material);
    EXPECT_EQ(DrawOverlays(), 1);
    std::vector<Rgba> expected = Opaque(20);
    for (int quad = 0; quad < 10; ++quad)
        expected[size_t(quad)] = Rgba{uint8_t(expected[size_t(quad)].r / 2), uint8_t(expected[size_t(quad)].g / 2),
                                      uint8_t(expected[size_t(quad)].b / 2), 255};
    ExpectQuads(20, expected, 1);
}

// A camera canvas's batch renderer draws its sub-batch from the canvas's shared buffers through its
// node, with the material's pass applied as a render loop applies it.
TEST_F(CanvasDrawGLES, ABatchRenderersNodeDrawsTheCanvasGeometry)
{
    Material& material = NewUIMaterial();
    for (int quad = 0; quad < 12; ++quad)
        AddQuad(canvas->GetGameObject(), quad, material);
    ASSERT_TRUE(canvas->UpdateBatches());
    IntermediateRendererList list;
    canvas->AddBatchRenderers(list);
    ASSERT_EQ(list.GetCount(), 1u);
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        queue.nodes.resize(1);
        PageBumpAllocator allocator(queue.pages);
        auto* renderer = static_cast<CanvasBatchIntermediateRenderer*>(list.GetItems()[0].renderer);
        ASSERT_EQ(renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{1.0f, 0, &allocator}), 0);
        list.Truncate(0);
        const void* pass = material.ApplyPass(0, *GlobalShaderStateInstance());
        ASSERT_NE(pass, nullptr);
        const int before = device->GetFrameStats().drawCalls;
        queue.GetNode(0).renderCallback(queue.GetNodes(), 0, pass, 0);
        EXPECT_EQ(device->GetFrameStats().drawCalls - before, 1);
    }
    ExpectQuads(12, Opaque(12));
}

// A renderer's texture reaches the draw through its batch's sheet, over the material's white: the first
// ten quads show the left texel times their colour on their left half and the right one on their right
// half; the texture splits the draw from the ten without one.
TEST_F(CanvasDrawGLES, ARenderersTextureDrawsThroughItsBatchsSheet)
{
    Material& material = NewUIMaterial();
    Texture2D& texture = TwoTexels(ColorRGBAf(1, 0, 1, 1), ColorRGBAf(0, 1, 1, 1));
    for (int quad = 0; quad < 20; ++quad)
    {
        CanvasRenderer& renderer = AddQuad(canvas->GetGameObject(), quad, material);
        if (quad < 10)
            renderer.SetTexture(&texture);
    }
    EXPECT_EQ(DrawOverlays(), 2);
    const std::vector<Rgba> plain = Opaque(20);
    ExpectPixels(20,
                 [&](int quad, int column, int)
                 {
                     const Rgba c = plain[size_t(quad)];
                     if (quad >= 10)
                         return c;
                     return column < kSize / 2 ? Rgba{c.r, 0, c.b, 255} : Rgba{0, c.g, c.b, 255};
                 });
}

// On the ETC1 material a renderer's alpha texture gives the alpha from its red channel: over black the
// left half of each quad, whose texel is 0.5, comes out at half the colour, the right half whole.
TEST_F(CanvasDrawGLES, TheAlphaTextureGivesTheETC1MaterialsAlpha)
{
    Material& material = scene.NewMaterial(&m_Shaders->UIDefaultETC1());
    material.SetTextureProperty(FastPropertyName::IdFromName("_MainTex"), GetBuiltinWhiteTexture());
    Texture2D& alpha = TwoTexels(ColorRGBAf(128 / 255.0f, 0, 0, 1), ColorRGBAf(1, 0, 0, 1));
    for (int quad = 0; quad < 10; ++quad)
        AddQuad(canvas->GetGameObject(), quad, material).SetAlphaTexture(&alpha);
    EXPECT_EQ(DrawOverlays(), 1);
    const std::vector<Rgba> plain = Opaque(10);
    ExpectPixels(
        10,
        [&](int quad, int column, int)
        {
            const Rgba c = plain[size_t(quad)];
            if (column >= kSize / 2)
                return c;
            const auto half = [](uint8_t v) { return uint8_t(v * 128 / 255); };
            return Rgba{half(c.r), half(c.g), half(c.b), 255};
        },
        1);
}

// A clipping renderer draws only inside its rectangle, in the target's pixels, and the renderers after
// it draw whole again: the five clipped quads keep their three rows of pixels below y 4.
TEST_F(CanvasDrawGLES, ClippedRenderersDrawOnlyInsideTheirRectangle)
{
    Material& material = NewUIMaterial();
    for (int quad = 0; quad < 10; ++quad)
    {
        CanvasRenderer& renderer = AddQuad(canvas->GetGameObject(), quad, material);
        if (quad < 5)
            renderer.EnableRectClipping(Rectf(0, 0, 80, 4));
    }
    EXPECT_EQ(DrawOverlays(), 2);
    const std::vector<Rgba> plain = Opaque(10);
    ExpectPixels(10,
                 [&](int quad, int, int row) {
                     return quad < 5 && row >= 3 ? Rgba{0, 0, 0, 255} : plain[size_t(quad)];
                 });
}

// World canvases drawn by a camera: their batch renderers join the camera's intermediate renderers, are
// culled with them and drawn through their nodes by the render loop; a canvas outside the frustum makes
// no draw. The camera looks down +z from the origin, orthographic over the main target, so the first
// canvas, placed at (−40, −60), puts its quads on the same pixels as an overlay would.
TEST_F(CanvasDrawGLES, ACameraCullsWorldCanvasBatchesAndDrawsTheVisibleOnesThroughTheirNodes)
{
    if (CameraListInstance() == nullptr)
        CreateCameraList();
    const glestest::Target& main = glestest::MainTarget();
    GameObject& eye = scene.Add(nullptr);
    Camera& camera = scene.Attach<Camera>(eye);
    camera.m_ClearFlags = 2;
    camera.m_BackGroundColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(float(main.color->height) / 2.0f);
    RenderSurfaceBase* colors[1] = {main.color};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, main.depth, owners);
    camera.ResetAspect();

    Material& material = NewUIMaterial();
    GameObject& seen = scene.Add(nullptr, Vector3f(-40.0f, -60.0f, 10.0f), true);
    Canvas& near = scene.Attach<Canvas>(seen);
    near.SetRenderMode(kWorldSpace);
    for (int quad = 0; quad < 12; ++quad)
        AddQuad(seen, quad, material);
    GameObject& aside = scene.Add(nullptr, Vector3f(500.0f, 0.0f, 10.0f), true);
    Canvas& far = scene.Attach<Canvas>(aside);
    far.SetRenderMode(kWorldSpace);
    for (int quad = 0; quad < 12; ++quad)
        AddQuad(aside, quad, material);
    // The overlay canvas the fixture made has nothing to draw.
    canvas->SetRenderMode(kWorldSpace);

    GetCanvasManager()->PrepareCameraCanvases(false);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 2u);
    const int before = device->GetFrameStats().drawCalls;
    CameraListInstance()->RenderOnscreenCameras(0);
    EXPECT_EQ(device->GetFrameStats().drawCalls - before, 1);
    ExpectQuads(12, Opaque(12));
}
