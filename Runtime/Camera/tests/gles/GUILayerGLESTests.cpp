#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/tests/GUIElementTestSupport.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Testing/LogCapture.h"

namespace cameraglestest
{
namespace
{
// Texel values below 128 come back exactly through the GUI texture shader's doubling of a colour of
// 128: 2 × 128/255 × t rounds to t.
constexpr uint8_t kHalf = 128;

Rgba Texel(int i, int j)
{
    return Rgba{uint8_t(10 + 30 * i), uint8_t(20 + 40 * j), uint8_t(100 - 7 * i * j), 255};
}

// The GUI texture shader found by its name, as the player finds it, and the textures the tests draw.
class GUILayerGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        InitBuiltinTextures();
        StaticVertexLayout::ResolveAll();
        Shader* shader = Load("Internal-GUITexture.shader");
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders())
            .Assign({{PPtr<Shader>(shader), EngineString("Hidden/Internal-GUITexture")}});
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
        GfxDevice& device = *GfxDeviceInstance();
        if (!device.IsInsideFrame())
            device.BeginFrame();
    }
    void TearDown() override
    {
        for (GUIElement* element : m_Elements)
            DestroyGameObjectHierarchy(element->GetGameObject());
        GUIElementRegistry::Instance()->ApplyPendingChanges();
        if (Material* material = GetGUITextureMaterial())
            Object::DestroyAndFree(material);
        ClearGUITextureMaterial();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        CameraGLESTest::TearDown();
    }

    Texture2D* NewTexture(int width, int height, Rgba (*texel)(int, int))
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr));
        std::vector<ColorRGBAf> colors;
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
            {
                const Rgba c = texel(i, j);
                colors.emplace_back(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
            }
        texture->SetPixels(0, 0, width, height, int32_t(colors.size()), colors.data(), 0, 0);
        texture->GetSettings().m_FilterMode = 0;
        texture->Apply(false, false);
        m_Objects.push_back(texture);
        return texture;
    }

    void ClearToBlack()
    {
        GfxDevice& device = *GfxDeviceInstance();
        device.SetViewport(RectInt{0, 0, kWidth, kHeight});
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device.ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        LoadPixelMatrix(Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)), device, true);
    }

    GUITexture* AddElement(Camera& camera, float x, float y, float width, float height, float z, Texture2D* texture,
                           uint32_t layer = 0)
    {
        GUITexture* element =
            guielementtest::NewGUITextureOverPixels(x, y, width, height, z, camera.ComputePixelRect(), layer);
        element->SetTexture(texture);
        m_Elements.push_back(element);
        return element;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<GUIElement*> m_Elements;
};

int CountOutside(const std::vector<Rgba>& pixels, int x0, int y0, int x1, int y1, const Rgba& expected)
{
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((x < x0 || x >= x1 || y < y0 || y >= y1) && !(pixels[size_t(y) * kWidth + x] == expected))
                ++wrong;
    return wrong;
}

// The rectangle snaps to pixels [10, 14) × [20, 23); the source's bottom row (v 0) lies on the
// rectangle's y + height edge, so texel row j shows in pixel row 22 − j.
TEST_F(GUILayerGLESTest, DrawGUITextureShowsTheTexelsInItsSnappedPixelRectExactly)
{
    Texture2D* texture = NewTexture(4, 3, &Texel);
    ClearToBlack();
    DrawGUITexture(Rectf(10.3f, 20.4f, 4.0f, 3.0f), texture, ColorRGBA32(kHalf, kHalf, kHalf, kHalf), nullptr, -1);
    const std::vector<Rgba> pixels = ReadBack();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(At(pixels, 10 + i, 22 - j), Texel(i, j)) << i << ", " << j;
    EXPECT_EQ(CountOutside(pixels, 10, 20, 14, 23, Rgba{0, 0, 0, 0}), 0);
}

// Borders of one texel around a 4 × 4 texture drawn over 8 × 8 pixels [20, 28) × [30, 38): the corner
// pixels show the corner texels, the inner six pixels of a row the two inner texels stretched.
TEST_F(GUILayerGLESTest, DrawGUITextureKeepsItsBordersAtTheirSizeAndStretchesTheMiddle)
{
    Texture2D* texture = NewTexture(4, 4, &Texel);
    ClearToBlack();
    DrawGUITexture(Rectf(20.0f, 30.0f, 8.0f, 8.0f), texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 1, 1, 1, 1,
                   ColorRGBA32(kHalf, kHalf, kHalf, kHalf), 1.0f, nullptr, -1);
    const std::vector<Rgba> pixels = ReadBack();
    // Texel row 0 lies along the rectangle's y + height edge, pixel row 37.
    EXPECT_EQ(At(pixels, 20, 37), Texel(0, 0));
    EXPECT_EQ(At(pixels, 27, 37), Texel(3, 0));
    EXPECT_EQ(At(pixels, 20, 30), Texel(0, 3));
    EXPECT_EQ(At(pixels, 27, 30), Texel(3, 3));
    for (int x = 21; x < 27; ++x)
        EXPECT_EQ(At(pixels, x, 37), Texel(x < 24 ? 1 : 2, 0)) << x;
    EXPECT_EQ(At(pixels, 20, 35), Texel(0, 1));
    EXPECT_EQ(At(pixels, 20, 32), Texel(0, 2));
    EXPECT_EQ(CountOutside(pixels, 20, 30, 28, 38, Rgba{0, 0, 0, 0}), 0);
}

TEST_F(GUILayerGLESTest, DrawGUITextureReportsANullTextureAndAPassOutOfRangeAndDrawsNothing)
{
    Texture2D* texture = NewTexture(2, 2, &Texel);
    ClearToBlack();
    {
        LogCapture log;
        DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), nullptr, ColorRGBA32(kHalf, kHalf, kHalf, kHalf), nullptr, -1);
        EXPECT_EQ(log.Count("DrawGUITexture: texture is null"), 1);
    }
    {
        LogCapture log;
        DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), texture, ColorRGBA32(kHalf, kHalf, kHalf, kHalf), nullptr, 1);
        EXPECT_TRUE(log.Contains("Invalid pass number (1) for Graphics.DrawTexture. Material="));
        EXPECT_TRUE(log.Contains(", npasses=1"));
    }
    EXPECT_EQ(CountOutside(ReadBack(), 0, 0, 0, 0, Rgba{0, 0, 0, 0}), 0);
}

// A camera over the right half of the target draws its GUI textures in its own pixels after its scene,
// by ascending local z, only those on its layers, and its hit test finds the one drawn under a point.
TEST_F(GUILayerGLESTest, ACamerasGUILayerDrawsItsElementsByDepthInItsViewportAndHitsWhatItDraws)
{
    Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    GUILayer* layer = guielementtest::AddGUILayer(camera->GetGameObject());
    camera->m_CullingMask.m_Bits = ~(1u << 3);
    ASSERT_EQ(camera->ComputePixelRect(), Rectf(40.0f, 0.0f, 40.0f, 120.0f));
    Texture2D* upper = NewTexture(2, 2, [](int, int) { return Rgba{100, 50, 20, 255}; });
    Texture2D* lower = NewTexture(2, 2, [](int, int) { return Rgba{10, 120, 60, 255}; });
    Texture2D* hidden = NewTexture(2, 2, [](int, int) { return Rgba{127, 127, 127, 255}; });
    GUITexture* bottom = AddElement(*camera, 14.0f, 20.0f, 8.0f, 6.0f, -1.0f, lower);
    GUITexture* top = AddElement(*camera, 10.0f, 20.0f, 8.0f, 6.0f, 2.0f, upper);
    // The registry walks ids upwards: only the sort by z draws the upper element last.
    ASSERT_LT(top->GetInstanceID(), bottom->GetInstanceID());
    AddElement(*camera, 0.0f, 60.0f, 8.0f, 8.0f, 0.0f, hidden, 3);

    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(At(pixels, 50, 20), (Rgba{100, 50, 20, 255}));
    EXPECT_EQ(At(pixels, 57, 25), (Rgba{100, 50, 20, 255}));
    EXPECT_EQ(At(pixels, 58, 22), (Rgba{10, 120, 60, 255}));
    EXPECT_EQ(At(pixels, 61, 25), (Rgba{10, 120, 60, 255}));
    EXPECT_EQ(At(pixels, 62, 22), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 49, 22), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 44, 64), (Rgba{0, 0, 0, 255}));

    EXPECT_EQ(layer->HitTest(Vector2f(55.0f, 23.0f)), top);
    EXPECT_EQ(layer->HitTest(Vector2f(60.0f, 23.0f)), bottom);
    EXPECT_EQ(layer->HitTest(Vector2f(44.0f, 64.0f)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector2f(15.0f, 23.0f)), nullptr);
}
// The camera's GUI step: nothing for a replacement-shader render, a disabled camera outside a
// script-invoked render or a disabled GUI layer.
TEST_F(GUILayerGLESTest, TheCamerasGUIStepDrawsOnlyForAnEnabledLayerOutsideReplacementRenders)
{
    Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    GUILayer* layer = guielementtest::AddGUILayer(camera->GetGameObject());
    AddElement(*camera, 4.0f, 4.0f, 4.0f, 4.0f, 0.0f, NewTexture(2, 2, [](int, int) { return Rgba{90, 60, 30, 255}; }));
    struct Case
    {
        const char* what;
        bool cameraEnabled;
        bool layerEnabled;
        uint32_t flags;
        bool draws;
    };
    const Case cases[] = {
        {"camera list render", true, true, kRenderSetsTargetAndViewport, true},
        {"replacement-shader render", true, true, kRenderEvenWhenDisabled | kRenderWithoutScriptCallbacks, false},
        {"disabled camera", false, true, kRenderSetsTargetAndViewport, false},
        {"disabled camera, script-invoked", false, true, kRenderEvenWhenDisabled, true},
        {"disabled layer", true, false, kRenderSetsTargetAndViewport, false},
    };
    for (const Case& c : cases)
    {
        camera->SetEnabled(c.cameraEnabled);
        layer->SetEnabled(c.layerEnabled);
        ClearToBlack();
        RenderCameraGUILayer(*camera, c.flags);
        EXPECT_EQ(At(ReadBack(), 5, 5), c.draws ? (Rgba{90, 60, 30, 255}) : (Rgba{0, 0, 0, 0})) << c.what;
    }
}
} // namespace
} // namespace cameraglestest
