#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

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

TEST(FontDrawGLES, GlyphsRequestedInTheTextureReadBackAsFreeTypeRendersThemThroughAOneToOneQuad)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    fonttests::OwnedFont font = fonttests::NewFont();
    font->RequestCharactersInTexture(u"Ag", 32, kStyleNormal);
    Texture2D& texture = *font->GetTexture();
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
        ASSERT_TRUE(font->GetCharacterInfo(character, 32, kStyleNormal, info));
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
} // namespace
