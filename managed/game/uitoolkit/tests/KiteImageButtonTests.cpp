#include <gtest/gtest.h>

#include "managed/engine/Collider.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/interaction/KiteImageButton.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteFilledSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// An image button on a box collider whose child sprite shows one of four atlas sprites.
class KiteImageButtonTest : public UiToolkitTest
{
protected:
    KiteImageButtonTest()
    {
        atlas = MakeWith<KiteAtlas>("atlas");
        for (const char* name : {"idle", "over", "down", "off"})
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = pravix::Str(name);
            data->width = 31;
            data->height = 20;
            atlas->spriteList->Add(data);
        }
        object = MakeBox("button", Vector3(), Vector3(10.0f, 10.0f, 1.0f));
        sprite = KiteTools::AddSpriteChild(object, atlas, pravix::Str("idle"), 0);
        button = object->AddComponent<KiteImageButton>();
        button->normalSprite = pravix::Str("idle");
        button->hoverSprite = pravix::Str("over");
        button->pressedSprite = pravix::Str("down");
        button->disabledSprite = pravix::Str("off");
        button->OnEnable();
    }
    ~KiteImageButtonTest() override { UICamera::hoverObject = nullptr; }

    std::string Shown() { return sprite->GetSpriteName()->ToUTF8(); }

    KiteAtlas* atlas = nullptr;
    TessalyEngine::GameObject* object = nullptr;
    KiteSprite* sprite = nullptr;
    KiteImageButton* button = nullptr;
};

TEST_F(KiteImageButtonTest, AReleaseShowsTheHoverSpriteOnlyWhileThePointerIsStillOver)
{
    EXPECT_EQ(button->target.Get(), sprite);
    button->OnHover(true);
    EXPECT_EQ(Shown(), "over");
    button->OnPress(true);
    EXPECT_EQ(Shown(), "down");
    UICamera::hoverObject = object;
    button->OnPress(false);
    EXPECT_EQ(Shown(), "over");
    button->OnPress(true);
    UICamera::hoverObject = nullptr;
    button->OnPress(false);
    EXPECT_EQ(Shown(), "idle");
}

TEST_F(KiteImageButtonTest, TheColliderDecidesWhetherItIsClickable)
{
    ASSERT_TRUE(button->IsClickable());
    button->SetClickable(false);
    EXPECT_FALSE(object->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_EQ(Shown(), "off");
    // Unchanged: no refresh.
    sprite->SetSpriteName(pravix::Str("idle"));
    button->SetClickable(false);
    EXPECT_EQ(Shown(), "idle");
    button->OnHover(true);
    EXPECT_EQ(Shown(), "idle");

    // Without a collider it is never clickable and shows the disabled sprite.
    TessalyEngine::GameObject* bare = Make("bare");
    KiteSprite* bareSprite = KiteTools::AddSpriteChild(bare, atlas, pravix::Str("idle"), 0);
    auto* bareButton = bare->AddComponent<KiteImageButton>();
    bareButton->disabledSprite = pravix::Str("off");
    bareButton->OnEnable();
    EXPECT_FALSE(bareButton->IsClickable());
    EXPECT_EQ(bareSprite->GetSpriteName()->ToUTF8(), "off");
    bareButton->SetClickable(true);
    EXPECT_FALSE(bareButton->IsClickable());
}

TEST_F(KiteImageButtonTest, NamesTheAtlasLacksLeaveTheSpriteAndValidationFillsEmptyNames)
{
    button->hoverSprite = pravix::Str("");
    button->OnHover(true);
    EXPECT_EQ(Shown(), "idle");
    button->ShowSprite(pravix::Str("missing"));
    EXPECT_EQ(Shown(), "idle");

    button->pressedSprite = nullptr;
    button->OnValidate();
    EXPECT_EQ(button->hoverSprite->ToUTF8(), "idle");
    EXPECT_EQ(button->pressedSprite->ToUTF8(), "idle");
    EXPECT_EQ(button->disabledSprite->ToUTF8(), "off");
}

TEST_F(KiteImageButtonTest, SpriteChildrenAreSlicedForBorderedSpritesAndAFilledSpriteIsAlwaysFilled)
{
    atlas->FindSprite(pravix::Str("over"))->borderTop = 2;
    const struct
    {
        KiteAtlas* atlas;
        const char* name;
        KiteSpriteBase::DrawType type;
    } cases[] = {{atlas, "over", KiteSpriteBase::DrawType::Sliced},
                 {atlas, "idle", KiteSpriteBase::DrawType::Simple},
                 {nullptr, "over", KiteSpriteBase::DrawType::Simple}};
    for (const auto& c : cases)
    {
        KiteSprite* child = KiteTools::AddSpriteChild(object, c.atlas, pravix::Str(c.name), KiteTools::kNoDepth);
        EXPECT_EQ(child->GetType(), c.type) << c.name;
        EXPECT_EQ(child->GetAtlas(), c.atlas);
        EXPECT_EQ(child->GetSpriteName()->ToUTF8(), c.name);
        EXPECT_EQ(child->GetTransform()->GetParent(), object->GetTransform());
        EXPECT_EQ(child->GetWidth(), 100);
    }
    // The parent's next free depth: above the fixture's sprite and the three before it.
    EXPECT_EQ(KiteTools::AddSpriteChild(object, atlas, pravix::Str("idle"), KiteTools::kNoDepth)->GetDepth(), 4);

    auto* filled = MakeWith<KiteFilledSprite>("filled");
    filled->SetType(KiteSpriteBase::DrawType::Sliced);
    EXPECT_EQ(filled->GetType(), KiteSpriteBase::DrawType::Filled);
}
} // namespace
} // namespace Game
