#include <gtest/gtest.h>

#include "Platform/Pravix/StringView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector4;

// Atlas sprites without a texture: names, records, borders and the atlas's refresh.
class KiteSpriteWidgetTest : public UiToolkitTest
{
protected:
    KiteAtlas* Atlas(const char* name)
    {
        auto* atlas = MakeWith<KiteAtlas>(name);
        for (const char* sprite : {"plain", "framed"})
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = pravix::Str(sprite);
            data->width = 40;
            data->height = 20;
            atlas->spriteList->Add(data);
        }
        KiteSpriteData* framed = atlas->FindSprite(pravix::Str("framed"));
        framed->borderLeft = 3;
        framed->borderBottom = 4;
        framed->borderRight = 2;
        framed->borderTop = 5;
        return atlas;
    }
    KiteSprite* Sprite(KiteAtlas* atlas, const char* name)
    {
        auto* sprite = MakeWith<KiteSprite>("sprite");
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(pravix::Str(name));
        return sprite;
    }
};

TEST_F(KiteSpriteWidgetTest, ANewSpriteRecordHasTheDefaultNameAndZeros)
{
    auto* data = pravix::NewObject<KiteSpriteData>();
    EXPECT_EQ(std::u16string(data->name->View()), u"Sprite");
    for (int32_t value :
         {data->x, data->y, data->width, data->height, data->borderLeft, data->borderRight, data->borderTop,
          data->borderBottom, data->paddingLeft, data->paddingRight, data->paddingTop, data->paddingBottom})
        EXPECT_EQ(value, 0);
}

TEST_F(KiteSpriteWidgetTest, SpriteNamesClearChangeOrLeaveTheWidgetAlone)
{
    KiteAtlas* atlas = Atlas("atlas");
    KiteSprite* sprite = Sprite(atlas, "plain");
    EXPECT_EQ(sprite->GetAtlasSprite(), atlas->FindSprite(pravix::Str("plain")));
    sprite->changed = false;
    sprite->SetSpriteName(pravix::Str("plain"));
    EXPECT_FALSE(sprite->changed) << "the same name";
    sprite->SetSpriteName(pravix::Str("framed"));
    EXPECT_TRUE(sprite->changed);
    EXPECT_EQ(sprite->GetAtlasSprite(), atlas->FindSprite(pravix::Str("framed"))) << "the old record dropped";
    sprite->changed = false;
    sprite->SetSpriteName(pravix::String::Empty());
    EXPECT_TRUE(sprite->changed);
    EXPECT_TRUE(pravix::String::IsNullOrEmpty(sprite->GetSpriteName()));
    EXPECT_EQ(sprite->GetAtlasSprite(), nullptr);
    sprite->changed = false;
    sprite->SetSpriteName(nullptr);
    EXPECT_FALSE(sprite->changed) << "nothing set to clear";
}

TEST_F(KiteSpriteWidgetTest, BordersComeFromTheRecordAndSetTheSlicedMinimumSize)
{
    KiteSprite* sprite = Sprite(Atlas("atlas"), "framed");
    const Vector4 border = sprite->GetBorder();
    EXPECT_EQ(border.x, 3.0f);
    EXPECT_EQ(border.y, 4.0f);
    EXPECT_EQ(border.z, 2.0f);
    EXPECT_EQ(border.w, 5.0f);
    EXPECT_EQ(sprite->GetMinWidth(), 2) << "a simple sprite";
    sprite->SetType(KiteSpriteBase::DrawType::Sliced);
    EXPECT_EQ(sprite->GetMinWidth(), 6);
    EXPECT_EQ(sprite->GetMinHeight(), 10);
    sprite->GetAtlas()->SetPixelSize(0.5f);
    EXPECT_EQ(sprite->GetMinWidth(), 2);
    EXPECT_EQ(sprite->GetMinHeight(), 4);

    sprite->SetSpriteName(pravix::Str("missing"));
    const Vector4 none = sprite->GetBorder();
    EXPECT_EQ(none.x + none.y + none.z + none.w, 0.0f) << "no record, no border";
}

TEST_F(KiteSpriteWidgetTest, AnAtlasRefreshRebuildsTheSpritesOfEveryRelatedAtlas)
{
    KiteAtlas* low = Atlas("low");
    KiteAtlas* high = Atlas("high");
    KiteAtlas* other = Atlas("other");
    KiteSprite* onLow = Sprite(low, "plain");
    KiteSprite* onHigh = Sprite(high, "plain");
    KiteSprite* onOther = Sprite(other, "plain");
    ASSERT_NE(onLow->GetAtlasSprite(), nullptr);
    for (KiteSprite* sprite : {onLow, onHigh, onOther})
        sprite->changed = false;

    low->SetReplacement(high);
    EXPECT_TRUE(onLow->changed);
    EXPECT_TRUE(onHigh->changed);
    EXPECT_FALSE(onOther->changed);
    EXPECT_EQ(onLow->GetAtlas(), low) << "set to none and back";
    EXPECT_EQ(onLow->GetAtlasSprite(), high->FindSprite(pravix::Str("plain"))) << "looked up again";

    for (KiteSprite* sprite : {onLow, onHigh, onOther})
        sprite->changed = false;
    high->SetPixelSize(2.0f);
    EXPECT_TRUE(onLow->changed);
    EXPECT_TRUE(onHigh->changed);
    EXPECT_FALSE(onOther->changed);
    onLow->changed = false;
    high->SetPixelSize(2.0f);
    EXPECT_FALSE(onLow->changed) << "an equal pixel size refreshes nothing";
}

TEST_F(KiteSpriteWidgetTest, ATextureWidgetsUvRectangleMarksItChangedOnlyWhenItDiffers)
{
    auto* texture = MakeWith<KiteTexture>("texture");
    EXPECT_EQ(texture->GetUvRect().width, 1.0f);
    texture->changed = false;
    texture->SetUvRect(TessalyEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(texture->changed);
    texture->SetUvRect(TessalyEngine::Rect(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_TRUE(texture->changed);
    EXPECT_EQ(texture->GetUvRect().y, 0.5f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
struct PaddedCase
{
    const char* name;
    int32_t spriteWidth, spriteHeight;
    int32_t left, bottom, right, top;
    KiteSpriteBase::DrawType type;
    KiteSpriteBase::Flip flip;
    int32_t width, height;
    Vector4 expected;
};

// Bottom-left pivot, so the widget's rectangle starts at the origin.
TEST_F(KiteSpriteWidgetTest, TheDrawingRectangleLeavesOutTheRecordsTransparentPaddings)
{
    using DrawType = KiteSpriteBase::DrawType;
    using Flip = KiteSpriteBase::Flip;
    const PaddedCase cases[] = {
        // 14 × 8 with its paddings, stretched twice over.
        {"simple", 10, 6, 2, 1, 2, 1, DrawType::Simple, Flip::None, 28, 16, Vector4(4, 2, 24, 14)},
        // 13 × 7: a pixel more on the right and the top.
        {"odd", 11, 6, 2, 0, 0, 1, DrawType::Simple, Flip::None, 26, 14, Vector4(4, 0, 24, 10)},
        {"mirrored", 10, 6, 3, 0, 1, 0, DrawType::Simple, Flip::Horizontal, 14, 6, Vector4(1, 0, 11, 6)},
        {"upside down", 10, 6, 0, 2, 0, 0, DrawType::Filled, Flip::Vertical, 10, 8, Vector4(0, 0, 10, 6)},
        // Not stretched: the paddings in widget units.
        {"sliced", 10, 6, 2, 1, 2, 1, DrawType::Sliced, Flip::None, 40, 20, Vector4(2, 1, 38, 19)},
        {"tiled", 10, 6, 2, 1, 2, 1, DrawType::Tiled, Flip::None, 40, 20, Vector4(0, 0, 40, 20)},
    };
    KiteAtlas* atlas = Atlas("atlas");
    for (const PaddedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        KiteSpriteData* data = atlas->FindSprite(pravix::Str("plain"));
        data->width = c.spriteWidth;
        data->height = c.spriteHeight;
        data->paddingLeft = c.left;
        data->paddingBottom = c.bottom;
        data->paddingRight = c.right;
        data->paddingTop = c.top;
        KiteSprite* sprite = Sprite(atlas, "plain");
        sprite->SetRawPivot(KitePivot::kBottomLeft);
        sprite->SetType(c.type);
        sprite->SetFlip(c.flip);
        sprite->SetDimensions(c.width, c.height);
        const Vector4 d = sprite->GetDrawingDimensions();
        EXPECT_EQ(d.x, c.expected.x);
        EXPECT_EQ(d.y, c.expected.y);
        EXPECT_EQ(d.z, c.expected.z);
        EXPECT_EQ(d.w, c.expected.w);
    }
    KiteSprite* missing = Sprite(atlas, "none");
    missing->SetRawPivot(KitePivot::kBottomLeft);
    missing->SetDimensions(40, 20);
    const Vector4 whole = missing->GetDrawingDimensions();
    EXPECT_EQ(whole.z, 40.0f) << "without a record, the whole widget";
    EXPECT_EQ(whole.w, 20.0f);
    // A sliced sprite's draw region runs between its borders: left 3 and right 2 of the framed record.
    KiteSprite* framed = Sprite(atlas, "framed");
    framed->SetRawPivot(KitePivot::kBottomLeft);
    framed->SetType(DrawType::Sliced);
    framed->SetDimensions(40, 20);
    framed->SetDrawRegion(Vector4(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(framed->GetDrawingDimensions().z, 5.0f + 0.5f * 35.0f);
}
} // namespace
} // namespace Game
