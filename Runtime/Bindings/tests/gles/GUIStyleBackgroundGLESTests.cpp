#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/Drawing/GUIStyleBackground.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

struct Rgba
{
    uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
}

// Channels below 128 come back exactly through the GUI texture shader's doubling of a tint of 128.
Rgba Texel(int i, int j)
{
    return Rgba{uint8_t(10 + 30 * i), uint8_t(20 + 30 * j), uint8_t(100 - 7 * i * j), 255};
}

Rgba Plain(int, int)
{
    return Rgba{40, 80, 120, 255};
}

// Backgrounds drawn on Mesa in GUI pixels (y down from the target's top), with the GUI texture shader
// found by its name as the player finds it.
class GUIStyleBackgroundGLES : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        gles = glestest::DrawIntoMainTarget();
        device = GfxDeviceInstance();
        const glestest::Target& main = glestest::MainTarget();
        device->SetBackBufferSurfaces(main.color, main.depth);
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        ownState = GlobalShaderStateInstance() == nullptr;
        if (ownState)
            GlobalShaderState::Create();
        StaticVertexLayout::ResolveAll();
        shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/Internal-GUITexture.shader");
        mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const_cast<NameToObjectMap&>(mapper->GetShaders())
            .Assign({{PPtr<Shader>(shader), EngineString("Hidden/Internal-GUITexture")}});
        SetGameManagerByIndex(kScriptMapperManager, mapper);

        device->SetViewport(RectInt{0, 0, kWidth, kHeight});
        const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
        // GUI pixels: y runs down from the top.
        LoadPixelMatrix(Rectf(0.0f, float(kHeight), float(kWidth), -float(kHeight)), *device, true);
    }
    void TearDown() override
    {
        for (Object* object : objects)
            Object::DestroyAndFree(object);
        if (Material* material = GetGUITextureMaterial())
            Object::DestroyAndFree(material);
        ClearGUITextureMaterial();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(mapper);
        Object::DestroyAndFree(shader);
        if (ownState)
            GlobalShaderState::Destroy();
        device->SetBackBufferSurfaces(nullptr, nullptr);
        device->ResetCachedState();
        EngineApiTest::TearDown();
    }

    int32_t NewTexture(Rgba (*texel)(int, int))
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
        std::vector<ColorRGBAf> colors;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
            {
                const Rgba c = texel(i, j);
                colors.emplace_back(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
            }
        texture->SetPixels(0, 0, 4, 4, int32_t(colors.size()), colors.data(), 0, 0);
        texture->GetSettings().m_FilterMode = 0;
        texture->Apply(false, false);
        objects.push_back(texture);
        return texture->GetInstanceID();
    }

    // The pixel at GUI (x, y); the read-back's rows run up from the bottom.
    Rgba At(int x, int y)
    {
        if (pixels.empty())
        {
            const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
            pixels.resize(bytes.size() / 4);
            std::memcpy(pixels.data(), bytes.data(), bytes.size());
        }
        return pixels[size_t(kHeight - 1 - y) * kWidth + x];
    }
    // Pixels outside [x0, x1) × [y0, y1) that are not the clear colour.
    int CountDrawnOutside(int x0, int y0, int x1, int y1)
    {
        int drawn = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((x < x0 || x >= x1 || y < y0 || y >= y1) && !(At(x, y) == Rgba{0, 0, 0, 0}))
                    ++drawn;
        return drawn;
    }

    GfxDeviceGLES* gles = nullptr;
    GfxDevice* device = nullptr;
    bool ownState = false;
    Shader* shader = nullptr;
    ScriptMapper* mapper = nullptr;
    std::vector<Object*> objects;
    std::vector<Rgba> pixels;
};
} // namespace

// A 4 × 4 background with borders of one texel over (10, 10, 40, 20): its corner texels at the corners, its
// edges and middle stretched between them, the image upright (texel row 0 along the bottom edge).
TEST_F(GUIStyleBackgroundGLES, BordersKeepTheirTexelsAndTheMiddleStretches)
{
    GUIStyle style;
    style.m_Normal.m_Background = NewTexture(&Texel);
    style.m_Border = RectOffset{1, 1, 1, 1};
    DrawGUIStyleBackground(style, Rectf(10.0f, 10.0f, 40.0f, 20.0f), GUIControlFlags{}, ColorRGBAf(1, 1, 1, 1));

    EXPECT_EQ(Texel(0, 0), At(10, 29));
    EXPECT_EQ(Texel(3, 0), At(49, 29));
    EXPECT_EQ(Texel(0, 3), At(10, 10));
    EXPECT_EQ(Texel(3, 3), At(49, 10));
    for (int x = 11; x < 49; ++x)
        EXPECT_EQ(Texel(x < 30 ? 1 : 2, 3), At(x, 10)) << x;
    for (int y = 11; y < 29; ++y)
        EXPECT_EQ(Texel(0, y < 20 ? 2 : 1), At(10, y)) << y;
    EXPECT_EQ(Texel(1, 1), At(20, 25));
    EXPECT_EQ(Texel(2, 2), At(40, 15));
    EXPECT_EQ(0, CountDrawnOutside(10, 10, 50, 30));
}

// Hovering picks the hover state's background, being on the "on" states'; a state without a background
// draws nothing; the overflow grows the drawn rectangle.
TEST_F(GUIStyleBackgroundGLES, TheControlsStatePicksTheBackground)
{
    GUIStyle style;
    style.m_Normal.m_Background = NewTexture(&Texel);
    style.m_Hover.m_Background = NewTexture(&Plain);
    style.m_Overflow = RectOffset{2, 3, 1, 4};
    GUIControlFlags hover;
    hover.isHover = true;
    DrawGUIStyleBackground(style, Rectf(10.0f, 10.0f, 20.0f, 20.0f), hover, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(Plain(0, 0), At(8, 9));
    EXPECT_EQ(Plain(0, 0), At(32, 33));
    EXPECT_EQ(0, CountDrawnOutside(8, 9, 33, 34));

    pixels.clear();
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
    hover.on = true;
    DrawGUIStyleBackground(style, Rectf(10.0f, 10.0f, 20.0f, 20.0f), hover, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(0, CountDrawnOutside(0, 0, 0, 0)) << "the on-hover state has no background";
    EXPECT_EQ(&style.m_OnHover, &SelectGUIStyleState(style, hover));
}
