#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/tests/LetterFont.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class Tooltips : public ServicesTest
{
protected:
    Tooltips()
    {
        HoverTooltip::current = nullptr;
        root = pravix::NewObject<GameObject>(Str("Panels"));
        pravix::NewObject<GameObject>(Str("Registry"))->AddComponent<PanelRegistry>();
        prefab = pravix::NewObject<GameObject>(Str("Box"));
        UIFont* font = LetterFont();
        for (const char* part : {"Title", "Description"})
        {
            UILabel* label = New(part, prefab)->AddComponent<UILabel>();
            label->SetBitmapFont(font);
            label->SetWidth(1000);
        }
        New("Background", prefab)->AddComponent<KiteSprite>();
    }

    HoverTooltip* Element(const char* titleText, const char* descriptionText)
    {
        auto* tooltip = pravix::NewObject<GameObject>(Str("Element"))->AddComponent<HoverTooltip>();
        tooltip->tooltipPrefab = prefab;
        tooltip->title = Str(titleText);
        tooltip->description = Str(descriptionText);
        return tooltip;
    }

    // Hovers the element and steps until its box is made; false after a second without one.
    bool Show(HoverTooltip* tooltip)
    {
        tooltip->OnHover(true);
        for (int32_t i = 0; i < GameTestWorld::kFramesPerSecond && tooltip->shown.Get() == nullptr; i++)
            world.Step();
        return tooltip->shown.Get() != nullptr;
    }

    template <class T> static T* Part(HoverTooltip* tooltip, const char* name)
    {
        return tooltip->shown->GetTransform()->Find(Str(name))->GetComponent<T>();
    }

    GameObject* root = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(Tooltips, NothingToSayShowsNoBoxAndAnotherElementTakesTheOnlyBox)
{
    HoverTooltip* silent = Element("", "");
    silent->OnHover(true);
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(silent->shown.Get(), nullptr);

    HoverTooltip* first = Element("sword", "");
    ASSERT_TRUE(Show(first));
    EXPECT_EQ(first->shown->GetTransform()->GetParent(), root->GetTransform());
    EXPECT_EQ(HoverTooltip::current.Get(), first);
    HoverTooltip* second = Element("shield", "");
    ASSERT_TRUE(Show(second));
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first->shown.Get()));
    EXPECT_FALSE(first->hovered) << "the hidden owner waits to be hovered again";
    EXPECT_EQ(HoverTooltip::current.Get(), second);

    second->OnHover(false);
    world.Step(2);
    EXPECT_EQ(second->shown.Get(), nullptr);
    EXPECT_EQ(HoverTooltip::current.Get(), nullptr);
    EXPECT_FLOAT_EQ(second->delay, HoverTooltip::kDelaySeconds);
}

TEST_F(Tooltips, ALongTitleShrinksAndTheBackgroundFitsTheTextUpToItsLimit)
{
    struct Case
    {
        const char* title;
        const char* description;
        int32_t overflow;
    };
    for (Case c : {Case{"abcdefghij abcdefghi", "", 0}, Case{"abcdefghij abcdefghij", "short one", 3},
                   Case{"axe", "a description far longer than the box may grow", 0}})
    {
        HoverTooltip* tooltip = Element(c.title, c.description);
        ASSERT_TRUE(Show(tooltip)) << c.title;
        auto* title = Part<UILabel>(tooltip, "Title");
        auto* description = Part<UILabel>(tooltip, "Description");
        EXPECT_EQ(title->overflowMode, c.overflow) << c.title;
        const bool plain = std::string(c.description).empty();
        const float measured = (plain ? title : description)->GetPrintedSize().x;
        ASSERT_GT(measured, 0.0f);
        const int32_t width = TessalyEngine::Mathf::RoundToInteger(measured + 5.0f);
        EXPECT_EQ(tooltip->background->GetWidth(), width < 55 ? width : 55) << c.title;
        EXPECT_EQ(tooltip->background->GetHeight(), title->GetHeight() + (plain ? 3 : description->GetHeight() + 4))
            << c.title;
        tooltip->OnHover(false);
        world.Step();
    }
}

TEST_F(Tooltips, AReleaseOverNoColliderHidesTheBoxAndOneOverAColliderKeepsIt)
{
    auto* eye = pravix::NewObject<GameObject>(Str("Eye"));
    eye->SetTag(Str("MainCamera"));
    eye->AddComponent<TessalyEngine::Camera>();
    auto* wall = pravix::NewObject<GameObject>(Str("Wall"));
    wall->GetTransform()->SetPosition(TessalyEngine::Vector3(0, 0, 5));
    wall->AddComponent<TessalyEngine::BoxCollider>()->SetSize(TessalyEngine::Vector3(1000, 1000, 1));
    world.Step(2);

    HoverTooltip* tooltip = Element("sword", "sharp");
    ASSERT_TRUE(Show(tooltip));
    for (bool overWall : {true, false})
    {
        wall->SetActive(overWall);
        world.Step();
        GameTestWorld::SetMouseButton(0, true);
        world.Step();
        GameTestWorld::SetMouseButton(0, false);
        world.Step(2);
        EXPECT_EQ(TessalyEngine::Object::IsAlive(tooltip->shown.Get()), overWall) << overWall;
    }
    EXPECT_FALSE(tooltip->hovered);
}
TEST_F(Tooltips, InPressModeAPressTakesTheBoxFromAnotherAndItsReleaseKeepsIt)
{
    HoverTooltip* hovered = Element("shield", "stout");
    ASSERT_TRUE(Show(hovered));
    HoverTooltip* pressed = Element("sword", "sharp");
    pressed->pressMode = 1;
    pressed->OnPress(true);
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(hovered->shown.Get())) << "the press hides the other box at once";
    for (int32_t i = 0; i < GameTestWorld::kFramesPerSecond && pressed->shown.Get() == nullptr; i++)
        world.Step();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(pressed->shown.Get()));
    pressed->OnPress(false);
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(pressed->shown.Get())) << "a release leaves the pressed box";

    // Without the press mode a press shows the box as a hover does, and its release takes it away.
    HoverTooltip* plain = Element("bow", "long");
    plain->OnPress(true);
    for (int32_t i = 0; i < GameTestWorld::kFramesPerSecond && plain->shown.Get() == nullptr; i++)
        world.Step();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(plain->shown.Get()));
    plain->OnPress(false);
    world.Step(2);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(plain->shown.Get()));
}

} // namespace
} // namespace Game
