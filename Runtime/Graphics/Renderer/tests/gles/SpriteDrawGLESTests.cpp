#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Renderer/SpriteBatch.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;
// 4 x 4 pixel sprites, one per cell of the target: 600 of them.
constexpr int kColumns = kWidth / 4;
constexpr int kRows = kHeight / 4;
constexpr int kSprites = kColumns * kRows;
// The pass reads positions, colours and texture coordinates.
constexpr uint32_t kShaderChannels =
    (1u << kVertexChannelPosition) | (1u << kVertexChannelColor) | (1u << kVertexChannelTexCoord0);

// Vertices in target pixels through the built-in matrix; the texture tinted by the vertex colour.
const char* const kTintedSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
in highp vec4 _glesMultiTexCoord0;
out lowp vec4 color;
out highp vec2 uv;
void main()
{
    color = _glesColor;
    uv = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
in lowp vec4 color;
in highp vec2 uv;
out lowp vec4 fragment;
void main() { fragment = texture(_MainTex, uv) * color; }
#endif
)";

// Left-bottom, right-bottom, left-top, right-top texels.
const ColorRGBA32 kTexels[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 0, 255, 255),
                                ColorRGBA32(255, 255, 255, 255)};

bool IsWhite(int sprite)
{
    return sprite % 7 == 0;
}

class SpriteDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        StaticVertexLayout::ResolveAll();
        device = glestest::DrawIntoMainTarget();
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        program.emplace(kTintedSource, "Test/Sprites");

        // A quad of 4 x 4 pixels around its origin showing the 2 x 2 texture, wound clockwise on screen.
        const Vector3f corners[4] = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
        const Vector2f uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i)
            geometry.vertices.push_back(SpriteVertex{corners[i], uvs[i]});
        for (uint16_t index : {0, 1, 2, 0, 2, 3})
            geometry.indices.push_back(index);

        nodes.resize(kSprites);
        data.resize(kSprites);
        for (int i = 0; i < kSprites; ++i)
        {
            nodes[i].worldMatrix.MakeTranslation(Vector3f(float(i % kColumns * 4 + 2), float(i / kColumns * 4 + 2), 0));
            const ColorRGBAf tint = IsWhite(i) ? ColorRGBAf(1, 1, 1, 1)
                                               : ColorRGBAf(float(i % 5) / 4, float(i % 3) / 2, float(i % 11) / 10, 1);
            data[i] = SpriteNodeData{&geometry, uint8_t(i % 3 == 1), uint8_t(i % 5 == 2), tint};
            nodes[i].customData = &data[i];
            entries.push_back(BatchEntry{uint32_t(i), 0});
        }

        texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1, -1, nullptr));
        std::vector<ColorRGBAf> colors;
        for (const ColorRGBA32& texel : kTexels)
            colors.emplace_back(texel.r / 255.0f, texel.g / 255.0f, texel.b / 255.0f, texel.a / 255.0f);
        texture->SetPixels(0, 0, 2, 2, int32_t(colors.size()), colors.data(), 0, 0);
        texture->GetSettings().m_FilterMode = 0;
        texture->GetSettings().m_WrapMode = 1;
        texture->Apply(false, false);
        ASSERT_TRUE(texture->IsUploaded());
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("sprite draw", __FILE__, __LINE__));
        device->AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
        device->ResetCachedState();
        Object::DestroyAndFree(texture);
        program.reset();
    }

    void Clear()
    {
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        program->Apply(texture->GetDeviceTextureId());
    }

    GfxDeviceGLES* device = nullptr;
    // Made once the device exists.
    std::optional<glestest::Program> program;
    SharedSpriteRenderData geometry;
    std::vector<RenderNode> nodes;
    std::vector<SpriteNodeData> data;
    std::vector<BatchEntry> entries;
    Texture2D* texture = nullptr;
};

// The pixel's colour against the texel a white sprite shows there, mirrored by its flips.
void ExpectWhiteSpritePixel(const std::vector<uint8_t>& pixels, int sprite, int dx, int dy)
{
    const int x = sprite % kColumns * 4 + dx;
    const int y = sprite / kColumns * 4 + dy;
    const int tx = (sprite % 3 == 1) ? 1 - dx / 2 : dx / 2;
    const int ty = (sprite % 5 == 2) ? 1 - dy / 2 : dy / 2;
    const ColorRGBA32& texel = kTexels[ty * 2 + tx];
    const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
    EXPECT_TRUE(p[0] == texel.r && p[1] == texel.g && p[2] == texel.b && p[3] == texel.a)
        << "sprite " << sprite << " pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << ","
        << int(p[2]);
}
} // namespace

TEST_F(SpriteDrawGLES, BatchedSpritesReadBackAsEachDrawnAlone)
{
    Clear();
    for (const RenderNode& node : nodes)
    {
        device->SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
        DrawSpriteNode(*device, node, &kShaderChannels);
    }
    const std::vector<uint8_t> single = glestest::ReadBackMainTarget(*device);

    Clear();
    DrawSpriteNodeBatch(*device, nodes.data(), entries.data(), uint32_t(entries.size()), &kShaderChannels);
    const std::vector<uint8_t> batched = glestest::ReadBackMainTarget(*device);

    // White sprites show the texture exactly: 0 plain, 7 mirrored both ways, 28 along x, 42 along y.
    for (int sprite : {0, 7, 28, 42})
    {
        ASSERT_TRUE(IsWhite(sprite));
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                ExpectWhiteSpritePixel(single, sprite, dx, dy);
    }
    int different = 0;
    for (size_t i = 0; i < single.size(); ++i)
        different += single[i] != batched[i] ? 1 : 0;
    EXPECT_EQ(different, 0);
    if (different != 0)
    {
        glestest::WriteMainTargetPNG(testing::TempDir() + "sprites-single.png", single);
        glestest::WriteMainTargetPNG(testing::TempDir() + "sprites-batched.png", batched);
    }
}
