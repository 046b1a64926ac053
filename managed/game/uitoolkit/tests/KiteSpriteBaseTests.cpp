#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/uitoolkit/tests/FlatQuadWidget.h"
#include "managed/game/uitoolkit/tests/TestSpriteWidget.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Rect;
using TessalyEngine::Vector4;
using Type = KiteSpriteBase::DrawType;
using Mode = KiteSpriteBase::RegionMode;
using Direction = KiteSpriteBase::FillDirection;

// A sprite drawn over (0, 0)-(width, height) from a 32 x 32 texture, the whole texture its image.
class KiteSpriteTest : public UiToolkitTest
{
protected:
    TestSpriteWidget* Sprite(int32_t width, int32_t height)
    {
        auto* sprite = MakeWith<TestSpriteWidget>("sprite");
        sprite->SetRawPivot(KitePivot::kBottomLeft);
        sprite->SetDimensions(width, height);
        sprite->texture = pravix::New<TessalyEngine::Texture2D>(32, 32);
        return sprite;
    }
    void Fill(TestSpriteWidget* sprite, Rect outer = Rect(0.0f, 0.0f, 1.0f, 1.0f),
              Rect inner = Rect(0.0f, 0.0f, 1.0f, 1.0f))
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        sprite->Fill(verts.Get(), uvs.Get(), cols.Get(), outer, inner);
        ASSERT_EQ(uvs->count, verts->count);
        ASSERT_EQ(cols->count, verts->count);
    }
    std::vector<float> Positions()
    {
        std::vector<float> flat;
        for (int32_t k = 0; k < verts->count; k++)
        {
            flat.push_back(verts->GetAt(k).x);
            flat.push_back(verts->GetAt(k).y);
        }
        return flat;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t k = 0; k < actual.size(); k++)
            EXPECT_NEAR(actual[k], expected[k], 1e-4f) << k;
    }

    pravix::Ref<KiteSpriteBase::VertexList> verts = pravix::New<KiteSpriteBase::VertexList>();
    pravix::Ref<KiteSpriteBase::TexCoordList> uvs = pravix::New<KiteSpriteBase::TexCoordList>();
    pravix::Ref<KiteSpriteBase::ColorList> cols = pravix::New<KiteSpriteBase::ColorList>();
};

TEST_F(KiteSpriteTest, SettersClampCompareAndMarkTheWidget)
{
    TestSpriteWidget* sprite = Sprite(10, 10);
    sprite->changed = false;
    sprite->SetFillAmount(1.7f);
    EXPECT_EQ(sprite->GetFillAmount(), 1.0f);
    EXPECT_FALSE(sprite->changed) << "1 was stored already";
    sprite->SetFillAmount(-3.0f);
    EXPECT_EQ(sprite->GetFillAmount(), 0.0f);
    EXPECT_TRUE(sprite->changed);
    sprite->changed = false;
    sprite->SetType(Type::Simple);
    sprite->SetFlip(KiteSpriteBase::Flip::None);
    EXPECT_FALSE(sprite->changed);
    sprite->SetFlip(KiteSpriteBase::Flip::Both);
    EXPECT_TRUE(sprite->changed);
    EXPECT_FALSE(sprite->HasBorder());
    EXPECT_EQ(KiteTools::PremultiplyAlpha(Color(1.0f, 0.5f, 0.0f, 0.5f)).g, 0.25f);
    EXPECT_EQ(KiteTools::PremultiplyAlpha(Color(1.0f, 0.5f, 0.0f, 1.0f)).g, 0.5f);
}

TEST_F(KiteSpriteTest, SlicedSpritesKeepRoomForTheirBorders)
{
    struct Case
    {
        Type type;
        float pixelSize;
        int32_t minWidth, minHeight;
    };
    const Case cases[] = {
        {Type::Sliced, 1.0f, 6, 10}, {Type::PerRegion, 1.0f, 6, 10}, {Type::Sliced, 0.5f, 2, 4},
        {Type::Simple, 1.0f, 2, 2},  {Type::Tiled, 1.0f, 2, 2},
    };
    TestSpriteWidget* sprite = Sprite(10, 10);
    sprite->border = Vector4(3.0f, 4.0f, 2.0f, 5.0f);
    for (const Case& c : cases)
    {
        sprite->type = c.type;
        sprite->pixelSize = c.pixelSize;
        EXPECT_EQ(sprite->GetMinWidth(), c.minWidth) << static_cast<int>(c.type) << " " << c.pixelSize;
        EXPECT_EQ(sprite->GetMinHeight(), c.minHeight) << static_cast<int>(c.type) << " " << c.pixelSize;
    }
}

TEST_F(KiteSpriteTest, FlipsMirrorTheTextureCoordinatesAndAnUnknownTypeDrawsNothing)
{
    TestSpriteWidget* sprite = Sprite(10, 10);
    sprite->flip = KiteSpriteBase::Flip::Both;
    sprite->type = static_cast<Type>(7);
    Fill(sprite, Rect(0.25f, 0.5f, 0.25f, 0.25f), Rect(0.3f, 0.6f, 0.1f, 0.1f));
    EXPECT_EQ(verts->count, 0);
    EXPECT_EQ(sprite->outerUV.x, 0.25f);
    EXPECT_EQ(sprite->innerUV.x, 0.3f);
    const Vector4 u = sprite->GetDrawingUVs();
    EXPECT_EQ(u.x, 0.5f);
    EXPECT_EQ(u.y, 0.75f);
    EXPECT_EQ(u.z, 0.25f);
    EXPECT_EQ(u.w, 0.5f);
    sprite->flip = static_cast<KiteSpriteBase::Flip>(9);
    EXPECT_EQ(sprite->GetDrawingUVs().x, 0.25f);
}

TEST_F(KiteSpriteTest, TheDrawingColourTakesTheCumulativeAlphaAndTheGradientTintsTheRows)
{
    FlatQuadWidget* parent = MakeWith<FlatQuadWidget>("parent");
    parent->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    TestSpriteWidget* sprite = Sprite(10, 10);
    sprite->GetGameObject()->GetTransform()->SetParent(parent->GetGameObject()->GetTransform());
    sprite->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(sprite->GetDrawingColor().a, 0);

    TestSpriteWidget* lone = Sprite(10, 10);
    lone->SetColor(Color(1.0f, 0.5f, 0.0f, 0.5f));
    lone->premultiplied = true;
    EXPECT_EQ(lone->GetDrawingColor().r, 127);
    EXPECT_EQ(lone->GetDrawingColor().g, 63);
    lone->premultiplied = false;
    lone->applyGradient = true;
    Fill(lone);
    ASSERT_EQ(cols->count, 4);
    EXPECT_EQ(cols->GetAt(0).r, static_cast<uint8_t>(1.0f * 0.7f * 255.0f)) << "bottom";
    EXPECT_EQ(cols->GetAt(1).r, 255) << "top";
    EXPECT_EQ(cols->GetAt(2).r, 255);
    EXPECT_EQ(cols->GetAt(3).r, cols->GetAt(0).r);
}

TEST_F(KiteSpriteTest, InALinearColourSpaceTheAlphaIsConvertedToo)
{
    ASSERT_EQ(GetPlayerSettings(), nullptr);
    auto* settings = static_cast<PlayerSettings*>(
        Object::Produce(PlayerSettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    settings->ResetToDefaults();
    settings->m_ActiveColorSpace = 1;
    SetGameManagerByIndex(kPlayerSettingsManager, settings);
    TestSpriteWidget* sprite = Sprite(10, 10);
    sprite->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    const uint8_t alpha = sprite->GetDrawingColor().a;
    SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
    Object::DestroyAndFree(settings);
    EXPECT_EQ(alpha, static_cast<uint8_t>(TessalyEngine::Mathf::GammaToLinearSpace(0.5f) * 255.0f));
    EXPECT_NE(alpha, 127);
}

TEST_F(KiteSpriteTest, SlicedSpritesDrawNineQuadsColumnByColumn)
{
    TestSpriteWidget* sprite = Sprite(20, 20);
    sprite->type = Type::Sliced;
    Fill(sprite);
    EXPECT_EQ(Positions(), (std::vector<float>{0, 0, 0, 20, 20, 20, 20, 0})) << "no borders: one quad";

    sprite->border = Vector4(2.0f, 3.0f, 4.0f, 5.0f);
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    ASSERT_EQ(verts->count, 36);
    const std::vector<float> p = Positions();
    EXPECT_EQ(std::vector<float>(p.begin(), p.begin() + 8), (std::vector<float>{0, 0, 0, 3, 2, 3, 2, 0}));
    EXPECT_EQ(std::vector<float>(p.begin() + 32, p.begin() + 40), (std::vector<float>{2, 3, 2, 15, 16, 15, 16, 3}));
    EXPECT_EQ(uvs->GetAt(16).x, 0.25f);
    EXPECT_EQ(uvs->GetAt(18).x, 0.75f);
    sprite->centerType = Mode::Hidden;
    Fill(sprite);
    EXPECT_EQ(verts->count, 32);
    sprite->centerType = Mode::Tiled;
    Fill(sprite);
    EXPECT_EQ(verts->count, 36) << "a tiled middle is drawn stretched";

    sprite->centerType = Mode::Stretched;
    sprite->flip = KiteSpriteBase::Flip::Horizontal;
    sprite->border = Vector4(10.0f, 0.0f, 2.0f, 0.0f);
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.25f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(verts->GetAt(2).x, 2.0f) << "the left column shows the right border, mirrored";
    EXPECT_EQ(uvs->GetAt(0).x, 1.0f);
    EXPECT_EQ(uvs->GetAt(2).x, 0.75f);
}

TEST_F(KiteSpriteTest, TiledSpritesCutTheLastColumnAndRow)
{
    TestSpriteWidget* sprite = Sprite(100, 40);
    sprite->type = Type::Tiled;
    Fill(sprite);
    ASSERT_EQ(verts->count, 32);
    EXPECT_EQ(verts->GetAt(12).x, 96.0f);
    EXPECT_EQ(verts->GetAt(14).x, 100.0f) << "the last column is 4 wide";
    EXPECT_FLOAT_EQ(uvs->GetAt(14).x, 4.0f / 32.0f);
    EXPECT_EQ(verts->GetAt(0).y, 0.0f) << "the bottom row first";
    EXPECT_EQ(verts->GetAt(17).y, 40.0f) << "the last row is 8 high";
    EXPECT_FLOAT_EQ(uvs->GetAt(17).y, 8.0f / 32.0f);

    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 1.5f / 32.0f, 1.0f));
    EXPECT_EQ(verts->count, 0) << "tiles under 2 units";
    sprite->texture = nullptr;
    Fill(sprite);
    EXPECT_EQ(verts->count, 0) << "no texture";
}

// A huge widget of small tiles stops at one draw call's vertices.
TEST_F(KiteSpriteTest, TilingStopsAtTheDrawCallsVertexLimit)
{
    ExpectLoggedLine("Too many tiles: the sprite stops at the draw call's vertex limit");
    TestSpriteWidget* sprite = Sprite(100000, 100000);
    sprite->type = Type::Tiled;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 2.0f / 32.0f, 2.0f / 32.0f));
    EXPECT_EQ(verts->count, UIDrawCall::kVertexLimit);
    sprite->type = Type::PerRegion;
    sprite->border = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    sprite->centerType = Mode::Tiled;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 0.5f / 32.0f, 0.5f / 32.0f));
    EXPECT_LE(verts->count, UIDrawCall::kVertexLimit);
    EXPECT_GT(verts->count, UIDrawCall::kVertexLimit - 4);
}

TEST_F(KiteSpriteTest, FilledSpritesCoverTheirPart)
{
    struct Case
    {
        Direction direction;
        float amount;
        bool invert;
        std::vector<float> positions;
    };
    const Case cases[] = {
        {Direction::Horizontal, 0.25f, false, {0, 0, 0, 40, 25, 40, 25, 0}},
        {Direction::Horizontal, 0.25f, true, {75, 0, 75, 40, 100, 40, 100, 0}},
        {Direction::Vertical, 0.5f, false, {0, 0, 0, 20, 100, 20, 100, 0}},
        {Direction::Radial360, 1.0f, false, {0, 0, 0, 40, 100, 40, 100, 0}},
        {Direction::Radial360, 0.0005f, false, {}},
        {Direction::Radial360, 0.5f, false, {0, 0, 0, 20, 50, 20, 50, 0, 0, 20, 0, 40, 50, 40, 50, 20}},
        {Direction::Radial360, 0.5f, true, {50, 20, 50, 40, 100, 40, 100, 20, 50, 0, 50, 20, 100, 20, 100, 0}},
        {Direction::Radial180, 0.5f, false, {0, 0, 0, 40, 50, 40, 50, 0}},
        {Direction::Radial180, 0.5f, true, {50, 0, 50, 40, 100, 40, 100, 0}},
        {Direction::Radial90, 0.5f, false, {0, 0, 100, 40, 100, 40, 100, 0}},
        {static_cast<Direction>(8), 0.5f, false, {0, 0, 0, 40, 100, 40, 100, 0}},
    };
    TestSpriteWidget* sprite = Sprite(100, 40);
    sprite->type = Type::Filled;
    for (const Case& c : cases)
    {
        sprite->fillDirection = c.direction;
        sprite->fillAmount = c.amount;
        sprite->invert = c.invert;
        Fill(sprite);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " " << c.amount << " " << c.invert);
        ExpectNear(Positions(), c.positions);
    }
    sprite->fillDirection = Direction::Horizontal;
    sprite->fillAmount = 0.25f;
    sprite->invert = false;
    Fill(sprite);
    EXPECT_FLOAT_EQ(uvs->GetAt(2).x, 0.25f) << "the texture's left quarter";
}

TEST_F(KiteSpriteTest, PerRegionSpritesDrawEachSliceByItsMode)
{
    TestSpriteWidget* sprite = Sprite(40, 40);
    sprite->type = Type::PerRegion;
    sprite->border = Vector4(8.0f, 8.0f, 8.0f, 8.0f);
    const Rect inner(0.25f, 0.25f, 0.5f, 0.5f);
    sprite->centerType = sprite->leftType = sprite->rightType = sprite->bottomType = sprite->topType = Mode::Hidden;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), inner);
    EXPECT_EQ(verts->count, 0) << "corners too";

    sprite->leftType = Mode::Stretched;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), inner);
    EXPECT_EQ(Positions(),
              (std::vector<float>{0, 0, 0, 8, 8, 8, 8, 0, 0, 8, 0, 32, 8, 32, 8, 8, 0, 32, 0, 40, 8, 40, 8, 32}));

    // The 16-unit tiles of the inner image over the 24-unit top middle: one whole, one cut to 8.
    sprite->leftType = Mode::Hidden;
    sprite->topType = Mode::Tiled;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), inner);
    EXPECT_EQ(Positions(), (std::vector<float>{0,  32, 0,  40, 8,  40, 8,  32, 8,  32, 8,  40, 24, 40, 24, 32,
                                               24, 32, 24, 40, 32, 40, 32, 32, 32, 32, 32, 40, 40, 40, 40, 32}));
    EXPECT_FLOAT_EQ(uvs->GetAt(10).x, 0.5f);

    sprite->texture = nullptr;
    Fill(sprite, Rect(0.0f, 0.0f, 1.0f, 1.0f), inner);
    EXPECT_EQ(verts->count, 0);
}
} // namespace
} // namespace Game
