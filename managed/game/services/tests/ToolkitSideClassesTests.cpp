#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/LabelSpriteParts.h"
#include "managed/game/services/ScreenFormHider.h"
#include "managed/game/services/TieredTextRecord.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

using ToolkitSideClasses = ServicesTest;

GameObject* ChildOf(GameObject* parent, pravix::String* name)
{
    GameObject* child = pravix::NewObject<GameObject>(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

TEST_F(ToolkitSideClasses, AFormHiderHidesOnlyOnTheFormClassesItIsMarkedFor)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        bool large;
        bool squarish;
        bool other;
        bool hidden;
    };
    // The headless screen reports no density: a wide screen counts as large.
    const Case cases[] = {
        {1024, 768, false, true, false, true},   {1920, 1080, false, true, false, false},
        {1024, 768, true, false, true, false},   {1920, 1080, true, false, false, true},
        {1920, 1080, false, false, true, false}, {1024, 768, false, false, false, false},
    };
    const int32_t previousWidth = TessalyEngine::Screen::GetWidth();
    const int32_t previousHeight = TessalyEngine::Screen::GetHeight();
    for (const Case& c : cases)
    {
        GameTestWorld::SetScreenSize(c.width, c.height);
        GameObject* object = pravix::NewObject<GameObject>(Str("Badge"));
        ScreenFormHider* hider = object->AddComponent<ScreenFormHider>();
        hider->hideOnLarge = c.large;
        hider->hideOnSquarish = c.squarish;
        hider->hideOnOther = c.other;
        world.Step();
        EXPECT_EQ(!c.hidden, object->GetActiveSelf())
            << c.width << "x" << c.height << " " << c.large << c.squarish << c.other;
        TessalyEngine::Object::DestroyImmediate(object);
    }
    GameTestWorld::SetScreenSize(previousWidth, previousHeight);
}

TEST_F(ToolkitSideClasses, LabelSpritePartsFindTheirChildrenUnlessTheLabelWasGiven)
{
    GameObject* panel = pravix::NewObject<GameObject>(Str("Panel"));
    panel->AddComponent<KitePanel>();
    GameObject* button = ChildOf(panel, Str("Button"));
    UILabel* label = ChildOf(button, LabelSpriteParts::LabelPath())->AddComponent<UILabel>();
    KiteSprite* sprite = ChildOf(button, LabelSpriteParts::SpritePath())->AddComponent<KiteSprite>();
    LabelSpriteParts* found = button->AddComponent<LabelSpriteParts>();
    LabelSpriteParts* given = button->AddComponent<LabelSpriteParts>();
    UILabel* other = ChildOf(panel, Str("Other"))->AddComponent<UILabel>();
    given->label = other;
    world.Step();
    EXPECT_EQ(label, found->label.Get());
    EXPECT_EQ(sprite, found->sprite.Get());
    EXPECT_EQ(other, given->label.Get());
    EXPECT_EQ(nullptr, given->sprite.Get()) << "a given label means no look-up at all";

    // A child without the component leaves the field none; a missing child raises.
    GameObject* bare = ChildOf(panel, Str("Bare"));
    ChildOf(bare, LabelSpriteParts::LabelPath());
    ChildOf(bare, LabelSpriteParts::SpritePath());
    LabelSpriteParts* empty = bare->AddComponent<LabelSpriteParts>();
    empty->FindParts();
    EXPECT_EQ(nullptr, empty->label.Get());
    EXPECT_EQ(nullptr, empty->sprite.Get());
    LabelSpriteParts* orphan = ChildOf(panel, Str("Orphan"))->AddComponent<LabelSpriteParts>();
    EXPECT_THROW(orphan->FindParts(), pravix::NullReferenceException*);
}

TEST_F(ToolkitSideClasses, ATieredRecordReadsItsThreeTiersAndEmptyOrZeroOutsideThem)
{
    auto* record = pravix::NewObject<TieredTextRecord>();
    record->firstText1 = Str("a1");
    record->secondText2 = Str("b2");
    record->number3 = 33;
    record->number1 = 11;
    EXPECT_EQ("a1", record->FirstText(1)->ToUTF8());
    EXPECT_EQ("b2", record->SecondText(2)->ToUTF8());
    EXPECT_EQ(11, record->Number(1));
    EXPECT_EQ(33, record->Number(3));
    EXPECT_EQ(nullptr, record->FirstText(2)) << "an unset tier text stays none";
    for (int32_t outside : {0, 4, -1})
    {
        EXPECT_EQ(0, record->Number(outside)) << outside;
        ASSERT_NE(nullptr, record->FirstText(outside)) << outside;
        EXPECT_EQ("", record->FirstText(outside)->ToUTF8());
        EXPECT_EQ("", record->SecondText(outside)->ToUTF8());
    }
}
} // namespace
} // namespace Game
