#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

using namespace objecttransfertests;

namespace
{
StoredBytes& F32(StoredBytes& bytes, float value)
{
    return bytes.U32(std::bit_cast<uint32_t>(value));
}

class GUITextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Texture = ProduceNew<Texture2D>();
        m_Texture->ResetToDefaults();
        ASSERT_TRUE(m_Texture->InitTexture(8, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
        Object::DestroyAndFree(m_Texture);
    }
    GUITexture& NewElement()
    {
        auto* element = ProduceNew<GUITexture>();
        element->ResetToDefaults();
        m_Objects.push_back(element);
        return *element;
    }

    Texture2D* m_Texture = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(GUITextureTest, StoresTextureColourInsetThenTheFourBorders)
{
    GUITexture& source = NewElement();
    source.m_Texture = PPtr<Texture>(m_Texture);
    source.m_Color = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
    source.m_PixelInset = Rectf(1.0f, 2.0f, 3.0f, 4.0f);
    source.m_LeftBorder = 5;
    source.m_RightBorder = 6;
    source.m_TopBorder = 7;
    source.m_BottomBorder = 8;
    // The behaviour part without a game object, then the texture's fields.
    const auto stored = [this](bool bigEndian)
    {
        StoredBytes b(bigEndian);
        b.PPtr(0).Value(1, 1).Value(0, 3).PPtr(m_Texture->GetInstanceID());
        for (float f : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f})
            F32(b, f);
        b.U32(5).U32(6).U32(7).U32(8);
        return b.Get();
    };
    EXPECT_EQ(Write(source), stored(false));

    for (bool swapped : {false, true})
    {
        GUITexture& copy = NewElement();
        Read(copy, stored(swapped), swapped);
        EXPECT_EQ(copy.GetTexture(), m_Texture) << swapped;
        EXPECT_EQ(copy.m_Color, source.m_Color) << swapped;
        EXPECT_EQ(copy.m_PixelInset, source.m_PixelInset) << swapped;
        EXPECT_EQ(copy.m_BottomBorder, 8) << swapped;
    }
}

// The 8 × 4 texture over [10, 30) × [5, 25): without borders one quad whose source bottom lies on the
// rectangle's upper edge; with borders nine, the borders' texels measured in the texture times the scale.
TEST_F(GUITextureTest, DrawGUITextureGeometryIsOneQuadWithoutBordersAndNineWithThem)
{
    GUIQuadGeometry quad;
    const ColorRGBA32 color(1, 2, 3, 4);
    BuildDrawTextureGeometry(quad, Rectf(9.6f, 5.2f, 20.0f, 20.0f), *m_Texture, Rectf(0.25f, 0.5f, 0.5f, 0.5f), 0, 0, 0,
                             0, color, 1.0f);
    ASSERT_EQ(quad.vertexCount, 4);
    ASSERT_EQ(quad.indexCount, 6);
    EXPECT_EQ(std::vector<uint16_t>(quad.indices, quad.indices + 6), (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    struct Corner
    {
        float x, y, u, v;
    };
    const Corner corners[4] = {
        {10, 25, 0.25f, 0.5f}, {30, 25, 0.75f, 0.5f}, {10, 5, 0.25f, 1.0f}, {30, 5, 0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad.vertices[i].x, corners[i].x) << i;
        EXPECT_EQ(quad.vertices[i].y, corners[i].y) << i;
        EXPECT_EQ(quad.vertices[i].u, corners[i].u) << i;
        EXPECT_EQ(quad.vertices[i].v, corners[i].v) << i;
        EXPECT_EQ(quad.vertices[i].color, color) << i;
    }

    GUIQuadGeometry nine;
    BuildDrawTextureGeometry(nine, Rectf(10.0f, 5.0f, 20.0f, 20.0f), *m_Texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 2, 4, 1,
                             3, color, 0.5f);
    ASSERT_EQ(nine.vertexCount, 16);
    ASSERT_EQ(nine.indexCount, 54);
    const float xs[4] = {10, 12, 26, 30}, us[4] = {0.0f, 0.125f, 0.75f, 1.0f};
    const float ys[4] = {25, 22, 6, 5}, vs[4] = {0.0f, 0.375f, 0.875f, 1.0f};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUIVertex& vertex = nine.vertices[4 * row + column];
            EXPECT_EQ(vertex.x, xs[column]) << row << column;
            EXPECT_EQ(vertex.u, us[column]) << row << column;
            EXPECT_EQ(vertex.y, ys[row]) << row << column;
            EXPECT_EQ(vertex.v, vs[row]) << row << column;
        }
}

TEST(GUITextureColor, ChannelsAreClampedScaledAndRounded)
{
    EXPECT_EQ(GUIColorBytes(ColorRGBAf(-1.0f, 2.0f, 0.5f, 0.25f)), ColorRGBA32(0, 255, 128, 64));
    EXPECT_EQ(GUIColorBytes(ColorRGBAf(0.0019f, 0.002f, 1.0f, 0.0f)), ColorRGBA32(0, 1, 255, 0));
}
} // namespace

namespace
{
// A 6 × 3 texture on a device that cannot sample sizes other than powers of two is allocated at 8 × 4;
// "_MainTex" then scales to the image inside it, at the mip limit it is drawn with.
TEST(GUITextureMainTexScale, ANonPowerOfTwoImageScalesToItsPartOfTheAllocatedTexture)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t savedLevel = caps.npotTextureLevel;
    const int32_t savedLimit = Texture::GetMasterTextureLimit();
    struct Case
    {
        const char* what;
        int32_t npotLevel;
        bool mipmapped;
        int32_t usage;
        int32_t masterLimit;
        Vector2f scale;
    };
    const Case cases[] = {
        {"no support", 0, false, 0, 0, Vector2f(0.75f, 0.75f)},
        {"no support, mip maps skipped a level", 0, true, 0, 1, Vector2f(0.75f, 0.5f)},
        {"no support, padded on purpose", 0, false, 6, 0, Vector2f(1.0f, 1.0f)},
        {"supported", 1, false, 0, 0, Vector2f(1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        caps.npotTextureLevel = c.npotLevel;
        Texture::SetMasterTextureLimit(c.masterLimit, false);
        auto* texture = ProduceNew<Texture2D>();
        texture->ResetToDefaults();
        ASSERT_TRUE(texture->InitTexture(6, 3, kTexFormatRGBA32,
                                         c.mipmapped ? uint32_t(Texture2D::kMipMapsRequested) : 0u, 1,
                                         c.mipmapped ? -1 : 1, nullptr))
            << c.what;
        texture->SetUsageMode(c.usage);
        const Vector2f scale = MainTexScale(*texture, 6, 3);
        EXPECT_EQ(scale.x, c.scale.x) << c.what;
        EXPECT_EQ(scale.y, c.scale.y) << c.what;
        Object::DestroyAndFree(texture);
    }
    caps.npotTextureLevel = savedLevel;
    Texture::SetMasterTextureLimit(savedLimit, false);
}
} // namespace
