#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/TextRendering/TextGenerator.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "Runtime/TextRendering/tests/gles/FontBeforeDeviceEnvironment.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

// The texture's alpha as grey, so that the colour read-back shows the coverage.
const char* const kAlphaSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 uv;
void main()
{
    uv = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
in highp vec2 uv;
out lowp vec4 fragment;
void main()
{
    lowp float coverage = texture(_MainTex, uv).a;
    fragment = vec4(coverage, coverage, coverage, 1.0);
}
#endif
)";

// The font's glyphs for "Ag" requested in its texture and drawn through a one-to-one quad read back as
// FreeType renders them.
void ExpectRequestedGlyphsToDrawAsFreeTypeRendersThem(TextRendering::Font& font)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    font.RequestCharactersInTexture(u"Ag", 32, kStyleNormal);
    Texture2D& texture = *font.GetTexture();
    ASSERT_TRUE(texture.IsUploaded());
    texture.GetSettings().m_FilterMode = 0;
    texture.ApplySettings();

    // The texture's lower left 80 x 120 texels, one per target pixel; texture row 0 is target row 0.
    const float u = static_cast<float>(kWidth) / static_cast<float>(texture.GetWidth());
    const float v = static_cast<float>(kHeight) / static_cast<float>(texture.GetHeight());
    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    glestest::Program alpha(kAlphaSource);
    alpha.Apply(texture.GetDeviceTextureId());
    using glestest::At;
    const uint8_t white[4] = {255, 255, 255, 255};
    glestest::Mesh quad({At(0, 0, white, 0, 0), At(kWidth, 0, white, u, 0), At(kWidth, kHeight, white, u, v),
                         At(0, kHeight, white, 0, v)},
                        glestest::kClockwiseQuad);
    quad.Draw(glestest::Layout(false, true));
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    EXPECT_TRUE(device->GL().CheckGLError("font draw", __FILE__, __LINE__));
    device->ResetCachedState();

    for (char16_t character : {u'A', u'g'})
    {
        SCOPED_TRACE(static_cast<int>(character));
        CharacterInfo info;
        ASSERT_TRUE(font.GetCharacterInfo(character, 32, kStyleNormal, info));
        const FreeTypeReference expected = RenderWithFreeType(TESSALY_TEST_FONT, character, 32, kStyleNormal);
        const int x0 = static_cast<int>(std::lround(info.uv.x * static_cast<float>(texture.GetWidth())));
        const int y0 = static_cast<int>(std::lround(info.uv.y * static_cast<float>(texture.GetHeight())));
        ASSERT_LE(x0 + expected.width, kWidth);
        ASSERT_LE(y0 + expected.rows, kHeight);
        std::vector<uint8_t> drawn;
        for (int row = 0; row < expected.rows; ++row)
            for (int column = 0; column < expected.width; ++column)
                drawn.push_back(
                    pixels[(static_cast<size_t>(y0 + row) * kWidth + static_cast<size_t>(x0 + column)) * 4]);
        EXPECT_EQ(drawn, expected.coverage);
        if (drawn != expected.coverage)
            glestest::WriteMainTargetPNG(testing::TempDir() + "font-glyphs.png", pixels);
    }
}

TEST(FontDrawGLES, GlyphsRequestedInTheTextureReadBackAsFreeTypeRendersThemThroughAOneToOneQuad)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    ExpectRequestedGlyphsToDrawAsFreeTypeRendersThem(*font);
}

// Fonts loaded before the device: each texture has an id of its own to go up under, so another font's
// glyphs uploaded after a font's own do not take its place.
TEST(FontDrawGLES, AFontMadeBeforeTheDeviceDrawsItsOwnGlyphsOnceTheDeviceExists)
{
    TextRendering::Font* font = fonttests::FontMadeBeforeTheDevice(0);
    TextRendering::Font* other = fonttests::FontMadeBeforeTheDevice(1);
    ASSERT_NE(font, nullptr);
    font->RequestCharactersInTexture(u"Ag", 32, kStyleNormal);
    other->RequestCharactersInTexture(u"W", 48, kStyleBold);
    EXPECT_NE(font->GetTexture()->GetDeviceTextureId(), other->GetTexture()->GetDeviceTextureId());
    ExpectRequestedGlyphsToDrawAsFreeTypeRendersThem(*font);
}

// A generated quad, drawn as user-interface quads are (top left, top right, bottom right; bottom right,
// bottom left, top left), shows its glyph upright and whole: FreeType's rendering read back pixel for
// pixel below the quad's top left corner.
TEST(FontDrawGLES, AGeneratedQuadDrawsItsGlyphUprightWhereItLies)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    fonttests::OwnedFont font = fonttests::NewFont();
    TextRendering::TextGenerator generator;
    TextRendering::TextGenerationSettings settings;
    settings.fontSize = 32;
    settings.horizontalOverflow = 1;
    settings.verticalOverflow = 1;
    settings.pivot = Vector2f(0.0f, 1.0f);
    uint32_t errors = 0;
    ASSERT_TRUE(generator.Populate(u"g", font.get(), settings, errors));
    Texture2D& texture = *font->GetTexture();
    texture.GetSettings().m_FilterMode = 0;
    texture.ApplySettings();

    // The box's top left at target (20, 100).
    const float offsetX = 20.0f;
    const float offsetY = 100.0f;
    const uint8_t white[4] = {255, 255, 255, 255};
    std::vector<glestest::Vertex> quad;
    for (int i = 0; i < 4; ++i)
    {
        const TextRendering::UIVertex& vertex = generator.GetVertices()[static_cast<size_t>(i)];
        quad.push_back(
            glestest::At(vertex.position.x + offsetX, vertex.position.y + offsetY, white, vertex.uv0.x, vertex.uv0.y));
    }
    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    glestest::Program alpha(kAlphaSource);
    alpha.Apply(texture.GetDeviceTextureId());
    glestest::Mesh mesh(quad, {0, 1, 2, 2, 3, 0});
    mesh.Draw(glestest::Layout(false, true));
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    EXPECT_TRUE(device->GL().CheckGLError("generated text draw", __FILE__, __LINE__));
    device->ResetCachedState();

    const FreeTypeReference expected = RenderWithFreeType(TESSALY_TEST_FONT, 'g', 32, kStyleNormal);
    const int left = static_cast<int>(std::lround(quad[0].x));
    const int top = static_cast<int>(std::lround(quad[0].y));
    ASSERT_GE(left, 0);
    ASSERT_LE(left + expected.width, kWidth);
    ASSERT_LE(top, kHeight);
    ASSERT_GE(top - expected.rows, 0);
    std::vector<uint8_t> drawn;
    for (int row = 0; row < expected.rows; ++row)
        for (int column = 0; column < expected.width; ++column)
            drawn.push_back(
                pixels[(static_cast<size_t>(top - 1 - row) * kWidth + static_cast<size_t>(left + column)) * 4]);
    EXPECT_EQ(drawn, expected.coverage);
    if (drawn != expected.coverage)
        glestest::WriteMainTargetPNG(testing::TempDir() + "generated-glyph.png", pixels);
}
} // namespace
