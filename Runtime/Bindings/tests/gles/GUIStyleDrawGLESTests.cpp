#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bindings/tests/gles/MainTargetGLESTest.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/Drawing/GUIControls.h"
#include "Runtime/IMGUI/Drawing/GUIStyleBackground.h"
#include "Runtime/IMGUI/Drawing/GUIStyleDraw.h"
#include "Runtime/IMGUI/Drawing/GUIStyleLayout.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/GUISettings.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Time.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;
} // namespace

namespace Game
{
// A script whose OnGUI draws its style over (10, 10, 60, 40) on repaint, tinted by the GUI colour.
class StyleDrawer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StyleDrawer, TessalyEngine::PravixBehaviour)
public:
    StyleDrawer() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        ++passes;
        TessalyEngine::GUI::SetColor(TessalyEngine::Color(1.0f, 0.5f, 1.0f, 1.0f));
        if (label.Get() != nullptr)
            TessalyEngine::GUI::Label(TessalyEngine::Rect(10.0f, 60.0f, 60.0f, 40.0f), pravix::Str("Wg"), label);
        else if (TessalyEngine::Event::GetCurrent()->GetType() == TessalyEngine::kGUIEventRepaint)
            style->Draw(TessalyEngine::Rect(10.0f, 10.0f, 60.0f, 40.0f), false, false, false, false);
    }
    pravix::Ref<TessalyEngine::GUIStyle> style;
    pravix::Ref<TessalyEngine::GUIStyle> label;
    int32_t passes = 0;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::StyleDrawer, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "StyleDrawer") {}

namespace Game
{
// A script whose OnGUI makes its skin current and draws its style's text cursor before the first
// character of "ab" at (10, 10, 60, 20).
class CursorDrawer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CursorDrawer, TessalyEngine::PravixBehaviour)
public:
    CursorDrawer() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        TessalyEngine::GUI::SetSkin(skin);
        style->DrawCursor(TessalyEngine::Rect(10.0f, 10.0f, 60.0f, 20.0f),
                          TessalyEngine::GUIContent::TempText(pravix::Str("ab")), 0, 0);
    }
    pravix::Ref<TessalyEngine::GUISkin> skin;
    pravix::Ref<TessalyEngine::GUIStyle> style;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::CursorDrawer, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "CursorDrawer") {}

namespace
{
namespace calls = TessalyEngine::InternalCalls;

// The display the GUI draws over: the whole target.
class TargetScreen : public ScreenManager
{
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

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

// Styles drawn on Mesa in GUI pixels (y down from the target's top), with the GUI texture and text shaders
// found by their names as the player finds them.
class GUIStyleDrawGLES : public MainTargetGLESTest
{
protected:
    void SetUp() override
    {
        MainTargetGLESTest::SetUp();
        StaticVertexLayout::ResolveAll();
        // The white texture the flat parts (selections, cursors) are drawn with.
        InitBuiltinTextures();
        shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/Internal-GUITexture.shader");
        mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        textShader = ReadShaderAssetFile(std::string(TESSALY_BINDINGS_ASSETS_DIR) + "/Internal-GUIText.shader");
        const_cast<NameToObjectMap&>(mapper->GetShaders())
            .Assign({{PPtr<Shader>(shader), EngineString("Hidden/Internal-GUITexture")},
                     {PPtr<Shader>(textShader), EngineString("Hidden/Internal-GUIText")}});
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
        if (Material* material = GetGUITextMaterial())
            Object::DestroyAndFree(material);
        ClearGUITextMaterial();
        font.reset();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(mapper);
        Object::DestroyAndFree(shader);
        Object::DestroyAndFree(textShader);
        MainTargetGLESTest::TearDown();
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
    void Clear()
    {
        pixels.clear();
        const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
    }
    // A style of the test font at size 16 whose normal text is white.
    GUIStyle TextStyle()
    {
        if (!font)
            font = fonttests::NewFont();
        GUIStyle style;
        style.m_Font = font->GetInstanceID();
        style.m_FontSize = 16;
        style.m_Normal.m_TextColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
        return style;
    }
    // The smallest rectangle holding every pixel that is not the clear colour, as (x0, y0, x1, y1).
    std::vector<int> DrawnBounds()
    {
        std::vector<int> bounds{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!(At(x, y) == Rgba{0, 0, 0, 0}))
                    bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x + 1),
                              std::max(bounds[3], y + 1)};
        return bounds;
    }
    int CountPixels(const Rgba& color)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += At(x, y) == color ? 1 : 0;
        return count;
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

    Shader* shader = nullptr;
    Shader* textShader = nullptr;
    fonttests::OwnedFont font;
    ScriptMapper* mapper = nullptr;
    std::vector<Object*> objects;
    std::vector<Rgba> pixels;
};
} // namespace

// A 4 × 4 background with borders of one texel over (10, 10, 40, 20): its corner texels at the corners, its
// edges and middle stretched between them, the image upright (texel row 0 along the bottom edge).
TEST_F(GUIStyleDrawGLES, BordersKeepTheirTexelsAndTheMiddleStretches)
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
TEST_F(GUIStyleDrawGLES, TheControlsStatePicksTheBackground)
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

// White text over nothing shows the font texture's coverage: each glyph's quad lands on whole pixels with
// its texels one to one. Only a repaint draws.
TEST_F(GUIStyleDrawGLES, ALabelsGlyphsShowTheFontTexturesCoverage)
{
    const GUIStyle style = TextStyle();
    GUIContent content;
    content.m_Text = u"Hi, Wg";
    GUIState state;
    const Rectf position(6.0f, 10.0f, 70.0f, 30.0f);
    InputEvent layout;
    layout.type = kEventLayout;
    state.BeginEvent(layout, Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)));
    DoGUILabel(state, position, content, style);
    state.EndEvent();
    EXPECT_EQ(0, CountDrawnOutside(0, 0, 0, 0)) << "a label draws on repaint only";
    pixels.clear();

    InputEvent repaint;
    repaint.type = kEventRepaint;
    state.BeginEvent(repaint, Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)));
    DoGUILabel(state, position, content, style);
    state.EndEvent();

    Rectf area;
    const auto vertices = GUIStyleLayout(style).LayOutAt(position, content, area).GetVertices();
    Texture2D* texture = font->GetTexture();
    ASSERT_NE(texture, nullptr);
    const int tw = texture->GetWidth();
    const int th = texture->GetHeight();
    std::vector<ColorRGBAf> coverage(size_t(tw) * th);
    ASSERT_TRUE(texture->GetPixels(0, 0, tw, th, 0, coverage.data(), 0));
    int covered = 0;
    int checked = 0;
    for (size_t q = 0; q + 3 < vertices.size(); q += 4)
    {
        const auto& topLeft = vertices[q];
        const auto& bottomRight = vertices[q + 2];
        const int w = int(std::lround(bottomRight.position.x - topLeft.position.x));
        const int h = int(std::lround(topLeft.position.y - bottomRight.position.y));
        const int x0 = int(std::floor(area.x + topLeft.position.x + 0.5f));
        const int y0 = int(std::floor(area.y - topLeft.position.y + 0.5f));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
            {
                const float u = topLeft.uv0.x + (float(i) + 0.5f) / float(w) * (bottomRight.uv0.x - topLeft.uv0.x);
                const float v = topLeft.uv0.y + (float(j) + 0.5f) / float(h) * (bottomRight.uv0.y - topLeft.uv0.y);
                const int texel = int(v * float(th)) * tw + int(u * float(tw));
                const int expected = int(std::lround(coverage[size_t(texel)].a * 255.0f));
                EXPECT_NEAR(expected, int(At(x0 + i, y0 + j).r), 2) << "glyph " << q / 4 << " at " << i << "," << j;
                covered += expected > 0 ? 1 : 0;
                ++checked;
            }
    }
    EXPECT_GT(covered, 50);
    EXPECT_GT(checked, covered);
    EXPECT_EQ(0, CountDrawnOutside(int(position.x), int(position.y), int(position.x + position.width),
                                   int(position.y + position.height)));
}

// A button under the mouse draws in its hover state: that background and that text colour.
TEST_F(GUIStyleDrawGLES, AHoveredButtonDrawsInItsHoverState)
{
    GUIStyle style = TextStyle();
    style.m_Normal.m_Background = NewTexture(&Texel);
    style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f);
    style.m_Hover.m_Background = NewTexture(&Plain);
    style.m_Hover.m_TextColor = ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f);
    GUIContent content;
    content.m_Text = u"OK";
    const Rectf position(10.0f, 10.0f, 50.0f, 25.0f);
    const auto repaintWithMouseAt = [&](float x, float y)
    {
        Clear();
        GUIState state;
        InputEvent repaint;
        repaint.type = kEventRepaint;
        repaint.mousePosition = Vector2f(x, y);
        state.BeginEvent(repaint, Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)));
        EXPECT_FALSE(DoGUIButton(state, position, content, style));
        state.EndEvent();
    };
    repaintWithMouseAt(50.0f, 30.0f);
    EXPECT_EQ(Plain(0, 0), At(58, 33));
    EXPECT_GT(CountPixels(Rgba{255, 0, 0, 255}), 10);
    EXPECT_EQ(0, CountPixels(Rgba{0, 255, 0, 255}));
    EXPECT_EQ(0, CountDrawnOutside(10, 10, 60, 35));

    repaintWithMouseAt(70.0f, 30.0f);
    EXPECT_EQ(Texel(3, 0), At(58, 33));
    EXPECT_GT(CountPixels(Rgba{0, 255, 0, 255}), 10);
    EXPECT_EQ(0, CountPixels(Rgba{255, 0, 0, 255}));
}

// Inside a pushed clip a style is placed in the clip's coordinates and nothing is drawn past the clip.
TEST_F(GUIStyleDrawGLES, APushedClipLeavesEveryPixelOutsideItUntouched)
{
    GUIStyle style = TextStyle();
    style.m_Normal.m_Background = NewTexture(&Plain);
    style.m_Normal.m_TextColor = ColorRGBAf(1.0f, 1.0f, 0.0f, 1.0f);
    GUIContent content;
    content.m_Text = u"Clipped text";
    GUIState state;
    InputEvent repaint;
    repaint.type = kEventRepaint;
    state.BeginEvent(repaint, Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)));
    state.PushClip(Rectf(20.0f, 20.0f, 30.0f, 12.0f), Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    // (-10, -6) in the clip is (10, 14) on the display.
    DrawGUIStyle(state, style, Rectf(-10.0f, -6.0f, 60.0f, 40.0f), content, GUIControlFlags{});
    state.PopClip();
    state.EndEvent();
    EXPECT_EQ(0, CountDrawnOutside(20, 20, 50, 32));
    EXPECT_EQ(Plain(0, 0), At(20, 31));
    EXPECT_EQ(Plain(0, 0), At(49, 31));
    EXPECT_GT(CountPixels(Rgba{255, 255, 0, 255}), 5) << "the text shows inside the clip";
}

// A 4 × 4 image stands at the room's left or top inside the padding and the text beside it; the content
// offset moves both; an image alone is aligned by the style, and a style showing text only draws none.
// The image is upright and tinted like the text (cyan here), texel for texel.
TEST_F(GUIStyleDrawGLES, ContentOffsetAndImagePositionMoveTheContent)
{
    GUIStyle style = TextStyle();
    style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 1.0f, 1.0f);
    style.m_Padding = RectOffset{3, 3, 2, 0};
    GUIContent content;
    content.m_Text = u"Moved";
    // Inside the padding the room is (13, 12, 54, 28).
    const auto draw = [&](int32_t where, const GUIContent& drawn)
    {
        Clear();
        style.m_ImagePosition = where;
        DrawGUIStyle(GUIState(), style, Rectf(10.0f, 10.0f, 60.0f, 30.0f), drawn, GUIControlFlags{});
    };
    const auto imageAt = [&](int x0, int y0)
    {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
            {
                const Rgba texel = Texel(i, j);
                EXPECT_EQ((Rgba{0, texel.g, texel.b, 255}), At(x0 + i, y0 + 3 - j)) << i << "," << j;
            }
    };
    // The bounds of what is drawn outside the image at (x0, y0).
    const auto textBounds = [&](int x0, int y0)
    {
        std::vector<int> bounds{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((x < x0 || x >= x0 + 4 || y < y0 || y >= y0 + 4) && !(At(x, y) == Rgba{0, 0, 0, 0}))
                    bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x + 1),
                              std::max(bounds[3], y + 1)};
        return bounds;
    };
    const auto shifted = [](const std::vector<int>& b, int dx, int dy) {
        return std::vector<int>{b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy};
    };

    draw(GUIStyleLayout::kImageLeft, content);
    const std::vector<int> plain = DrawnBounds();
    ASSERT_LT(plain[0], plain[2]);
    GUIContent withImage = content;
    withImage.m_Image = NewTexture(&Texel);
    draw(GUIStyleLayout::kTextOnly, withImage);
    EXPECT_EQ(plain, DrawnBounds()) << "text only";

    draw(GUIStyleLayout::kImageLeft, withImage);
    imageAt(13, 12);
    EXPECT_EQ(shifted(plain, 4, 0), textBounds(13, 12));

    draw(GUIStyleLayout::kImageAbove, withImage);
    imageAt(13, 12);
    EXPECT_EQ(shifted(plain, 0, 4), textBounds(13, 12));

    style.m_ContentOffset = Vector2f(7.0f, 5.0f);
    draw(GUIStyleLayout::kImageLeft, withImage);
    imageAt(20, 17);
    EXPECT_EQ(shifted(plain, 11, 5), textBounds(20, 17));

    // Alone and centred: (13 + 25, 12 + 12).
    style.m_ContentOffset = Vector2f(0.0f, 0.0f);
    style.m_Alignment = kMiddleCenter;
    draw(GUIStyleLayout::kImageOnly, withImage);
    imageAt(38, 24);
    EXPECT_EQ(0, CountDrawnOutside(38, 24, 42, 28));
}

// Measures count the image as it is placed: beside the text, above it, or alone; the text's cursor moves
// past an image on its left.
TEST_F(GUIStyleDrawGLES, MeasuringCountsTheImage)
{
    GUIStyle style = TextStyle();
    style.m_Padding = RectOffset{3, 3, 2, 0};
    GUIContent text;
    text.m_Text = u"Two words";
    GUIContent both = text;
    both.m_Image = NewTexture(&Texel);
    const Vector2f alone = GUIStyleLayout(style).CalcSize(text);
    ASSERT_GT(alone.y, 6.0f);
    const auto sizeAt = [&](int32_t where)
    {
        style.m_ImagePosition = where;
        return GUIStyleLayout(style).CalcSize(both);
    };
    EXPECT_EQ(Vector2f(alone.x + 4.0f, alone.y), sizeAt(GUIStyleLayout::kImageLeft));
    EXPECT_EQ(Vector2f(alone.x, alone.y + 4.0f), sizeAt(GUIStyleLayout::kImageAbove));
    EXPECT_EQ(Vector2f(10.0f, 6.0f), sizeAt(GUIStyleLayout::kImageOnly));
    EXPECT_EQ(alone, sizeAt(GUIStyleLayout::kTextOnly));

    style.m_ImagePosition = GUIStyleLayout::kImageAbove;
    EXPECT_EQ(GUIStyleLayout(style).CalcHeight(text, 200.0f) + 4.0f, GUIStyleLayout(style).CalcHeight(both, 200.0f));

    style.m_WordWrap = 1;
    style.m_ImagePosition = GUIStyleLayout::kImageLeft;
    float textMin = 0.0f, textMax = 0.0f, min = 0.0f, max = 0.0f;
    GUIStyleLayout(style).CalcMinMaxWidth(text, textMin, textMax);
    GUIStyleLayout(style).CalcMinMaxWidth(both, min, max);
    EXPECT_EQ(textMin + 4.0f, min);
    EXPECT_EQ(textMax + 4.0f, max);

    const Rectf position(10.0f, 10.0f, 100.0f, 30.0f);
    const Vector2f cursor = GUIStyleLayout(style).GetCursorPixelPosition(position, text, 3);
    EXPECT_EQ(Vector2f(cursor.x + 4.0f, cursor.y), GUIStyleLayout(style).GetCursorPixelPosition(position, both, 3));
    EXPECT_EQ(3,
              GUIStyleLayout(style).GetCursorStringIndex(position, both, Vector2f(cursor.x + 4.0f, cursor.y + 2.0f)));
}

// Through the style's draw calls: the flags pick the state, the selection is highlighted behind the text,
// and the cursor stands at the last selected index while the control holds the keyboard.
TEST_F(GUIStyleDrawGLES, TheStylesDrawCallsShowTheStateTheSelectionAndTheCursor)
{
    GUIStyle style = TextStyle();
    style.m_Hover.m_Background = NewTexture(&Plain);
    TessalyEngine::GUIContent* content = pravix::NewObject<TessalyEngine::GUIContent>();
    content->SetText(pravix::Str("abcdef"));
    TessalyEngine::Internal_DrawArguments plain;
    plain.target = reinterpret_cast<intptr_t>(&style);
    plain.position = TessalyEngine::Rect(10.0f, 10.0f, 60.0f, 30.0f);
    plain.isHover = 1;
    calls::GUIStyleDraw(content, &plain);
    EXPECT_EQ(Plain(0, 0), At(68, 38));

    style.m_Hover.m_Background = 0;
    style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f);
    const Rectf position(10.0f, 10.0f, 60.0f, 30.0f);
    GUIContent native;
    native.m_Text = u"abcdef";
    const Vector2f from = GUIStyleLayout(style).GetCursorPixelPosition(position, native, 1);
    const Vector2f to = GUIStyleLayout(style).GetCursorPixelPosition(position, native, 3);
    const float lineHeight = GUIStyleLayout(style).GetLineHeight();
    TessalyEngine::Internal_DrawWithTextSelectionArguments selected;
    selected.target = reinterpret_cast<intptr_t>(&style);
    selected.position = TessalyEngine::Rect(10.0f, 10.0f, 60.0f, 30.0f);
    selected.firstPos = 3;
    selected.lastPos = 1;
    selected.cursorColor = TessalyEngine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    selected.selectionColor = TessalyEngine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    const auto blueOutside = [&]
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const bool inside =
                    x >= int(from.x) && x < int(std::ceil(to.x)) && y >= int(from.y) && y < int(from.y + lineHeight);
                count += !inside && At(x, y).b > 0 ? 1 : 0;
            }
        return count;
    };
    Clear();
    calls::GUIStyleDrawWithTextSelection(content, &selected);
    EXPECT_GT(CountPixels(Rgba{0, 0, 255, 255}), 20);
    EXPECT_EQ(0, blueOutside());
    EXPECT_EQ(0, CountPixels(Rgba{255, 0, 0, 255})) << "no cursor without the keyboard";

    Clear();
    selected.hasKeyboardFocus = 1;
    calls::GUIStyleDrawWithTextSelection(content, &selected);
    const int cursorX = int(std::floor(from.x + 0.5f));
    EXPECT_EQ((Rgba{255, 0, 0, 255}), At(cursorX, int(from.y) + 2));
    EXPECT_EQ(int(lineHeight), CountPixels(Rgba{255, 0, 0, 255}));

    // Indices past the text select up to its ends.
    const int partial = CountPixels(Rgba{0, 0, 255, 255});
    Clear();
    selected.firstPos = -3;
    selected.lastPos = 99;
    calls::GUIStyleDrawWithTextSelection(content, &selected);
    EXPECT_GT(CountPixels(Rgba{0, 0, 255, 255}), partial);
    const Vector2f end = GUIStyleLayout(style).GetCursorPixelPosition(position, native, 6);
    EXPECT_EQ((Rgba{255, 0, 0, 255}), At(int(std::floor(end.x + 0.5f)), int(end.y) + 2));
    selected.firstPos = 3;
    selected.lastPos = 1;

    // A composition is underlined instead: one row at the bottom of the line.
    Clear();
    selected.hasKeyboardFocus = 0;
    selected.drawSelectionAsComposition = 1;
    calls::GUIStyleDrawWithTextSelection(content, &selected);
    EXPECT_EQ(0, blueOutside());
    const int underline = CountPixels(Rgba{0, 0, 255, 255});
    EXPECT_GT(underline, 3);
    EXPECT_LE(underline, int(std::ceil(to.x - from.x)) + 1);
}

// A script's OnGUI runs through the display's overlay: its style's flat 8 × 8 background with borders of
// two texels fills the rectangle in the background's colour times the GUI colour, exactly, and nothing is
// drawn outside it.
TEST_F(GUIStyleDrawGLES, AScriptsOnGUIDrawsThroughTheDisplaysRepaint)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1, -1, nullptr));
    const std::vector<ColorRGBAf> flat(64, ColorRGBAf(40 / 255.0f, 80 / 255.0f, 120 / 255.0f, 1.0f));
    texture->SetPixels(0, 0, 8, 8, int32_t(flat.size()), flat.data(), 0, 0);
    texture->GetSettings().m_FilterMode = 0;
    texture->Apply(false, false);
    objects.push_back(texture);

    const bool ownScreen = ScreenManagerInstancePtr() == nullptr;
    if (ownScreen)
        InitScreenManager(new TargetScreen());
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("GUI"));
    auto* drawer = static_cast<Game::StyleDrawer*>(gameObject->AddComponent(TypeOf<Game::StyleDrawer>()));
    drawer->style = pravix::NewObject<TessalyEngine::GUIStyle>();
    reinterpret_cast<GUIStyle*>(drawer->style->m_NativeRecord)->m_Normal.m_Background = texture->GetInstanceID();
    TessalyEngine::RectOffset* border = drawer->style->GetOffset(TessalyEngine::GUIStyle::kBorder);
    border->SetLeft(2);
    border->SetRight(2);
    border->SetTop(2);
    border->SetBottom(2);

    Clear();
    GetGUIEventProcessor().RepaintDisplay(0);
    EXPECT_EQ(2, drawer->passes) << "a layout and a repaint";
    EXPECT_EQ(60 * 40, CountPixels(Rgba{40, 40, 120, 255}));
    EXPECT_EQ(0, CountDrawnOutside(10, 10, 70, 50));

    // A label's glyphs fall inside its rectangle less the style's padding.
    drawer->label = pravix::NewObject<TessalyEngine::GUIStyle>();
    auto& label = *reinterpret_cast<GUIStyle*>(drawer->label->m_NativeRecord);
    label = TextStyle();
    label.m_Padding = RectOffset{8, 4, 6, 2};
    Clear();
    GetGUIEventProcessor().RepaintDisplay(0);
    const std::vector<int> bounds = DrawnBounds();
    EXPECT_LT(bounds[0], bounds[2]) << "the label drew";
    EXPECT_GE(bounds[0], 18);
    EXPECT_GE(bounds[1], 66);
    EXPECT_LE(bounds[2], 66);
    EXPECT_LE(bounds[3], 98);

    TessalyEngine::Object::DestroyImmediate(gameObject);
    GetGUIEventProcessor().GetGUIState(0) = GUIState();
    if (ownScreen)
        ReleaseScreenManager();
}

// The cursor blinks by the current skin's period: always shown with a period of 0, by the system's period
// of 2 s from the flash offset with a negative one (shown through the first half), and only on repaint.
TEST_F(GUIStyleDrawGLES, TheCursorBlinksByTheSkinsPeriodOnRepaintOnly)
{
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cursor"));
    auto* drawer = static_cast<Game::CursorDrawer*>(gameObject->AddComponent(TypeOf<Game::CursorDrawer>()));
    drawer->skin = static_cast<TessalyEngine::GUISkin*>(
        TessalyEngine::ScriptableObject::CreateInstance(TypeOf<TessalyEngine::GUISkin>()));
    drawer->style = pravix::NewObject<TessalyEngine::GUIStyle>();
    *reinterpret_cast<GUIStyle*>(drawer->style->m_NativeRecord) = TextStyle();
    const auto setPeriod = [&](float period)
    {
        TessalyEngine::GUISettings* settings = drawer->skin->GetSettings();
        for (const pravix::Field& field : TessalyEngine::GUISettings::StaticClass()->fields)
            if (std::strcmp(field.name, "m_CursorFlashSpeed") == 0)
                *reinterpret_cast<float*>(reinterpret_cast<char*>(settings) + field.offset) = period;
    };
    const float now = TessalyEngine::Time::GetRealtimeSinceStartup();
    const auto cursorPixels = [&](float period, float offsetBeforeNow, int32_t eventType)
    {
        setPeriod(period);
        GetGUIEventProcessor().GetGUIState(0).cursorFlashOffset = now - offsetBeforeNow;
        Clear();
        if (eventType == kEventRepaint)
        {
            GetGUIEventProcessor().RepaintDisplay(0);
        }
        else
        {
            InputEvent event;
            event.type = eventType;
            GetGUIEventProcessor().GetQueue().Push(event);
            GetGUIEventProcessor().ProcessEventQueue();
        }
        return CountPixels(Rgba{255, 255, 255, 255});
    };
    const bool ownScreen = ScreenManagerInstancePtr() == nullptr;
    if (ownScreen)
        InitScreenManager(new TargetScreen());
    EXPECT_GT(cursorPixels(0.0f, 0.7f, kEventRepaint), 0);
    EXPECT_GT(cursorPixels(0.0f, 1.5f, kEventRepaint), 0) << "a period of 0 never hides it";
    EXPECT_GT(cursorPixels(-1.0f, 0.2f, kEventRepaint), 0);
    EXPECT_EQ(cursorPixels(-1.0f, 1.5f, kEventRepaint), 0) << "the second half of the system's 2 s";
    EXPECT_EQ(cursorPixels(0.0f, 0.7f, kEventMouseMove), 0);
    TessalyEngine::Object::DestroyImmediate(drawer->skin.Get());
    TessalyEngine::Object::DestroyImmediate(gameObject);
    GetGUIEventProcessor().GetGUIState(0) = GUIState();
    TessalyEngine::GUISkin::ClearStatics();
    if (ownScreen)
        ReleaseScreenManager();
}
