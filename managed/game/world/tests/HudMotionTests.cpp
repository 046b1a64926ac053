#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/world/tests/FrameAtlas.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class HudMotion : public testing::Test, public HudFixture
{
protected:
    // A unit of the group made active on the hub; its view's special look as given.
    GridUnit* MakeActiveUnit(int32_t group, bool altLook)
    {
        GameObject* object = New("Unit");
        object->AddComponent<ActionResolver>()->group = group;
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->view = New("View", object)->AddComponent<SpriteView>();
        unit->view->altLook = altLook;
        hub->units->Clear();
        hub->units->Add(unit);
        hub->activeIndex = 0;
        return unit;
    }
    float OverlayAlpha() { return feed->flashOverlay->GetColor().a; }
    KiteSpriteAnimation* RallyAnimation() { return feed->rallyButton->GetComponentInChildren<KiteSpriteAnimation>(); }
};

TEST_F(HudMotion, AFadeInLeavesTheOverlayOnAndOpaqueAndFlashesLeaveItOff)
{
    world.Step();
    feed->StartCoroutine(feed->MakeFadeInRoutine(0.2f, 1, 0, 0, 0.3f));
    EXPECT_TRUE(feed->flashOverlay->GetEnabled());
    world.Step(Frames(0.3f));
    EXPECT_TRUE(feed->flashOverlay->GetEnabled());
    EXPECT_FLOAT_EQ(1, OverlayAlpha());
    EXPECT_FLOAT_EQ(1, feed->flashOverlay->GetColor().r);

    feed->StartCoroutine(feed->MakeFlashRoutineB(0.2f, 0, 0, 1, 1));
    EXPECT_FLOAT_EQ(1, feed->flashOverlay->GetColor().b);
    world.Step(Frames(0.3f));
    EXPECT_FALSE(feed->flashOverlay->GetEnabled());

    // The double flash is opaque at the end of its rise and off after 0.35 s.
    feed->StartCoroutine(feed->MakeDoubleFlashRoutine(1, 1, 1, 1));
    world.Step(Frames(0.25f) - 1);
    EXPECT_TRUE(feed->flashOverlay->GetEnabled());
    EXPECT_GT(OverlayAlpha(), 0.85f);
    world.Step(Frames(0.1f) + 2);
    EXPECT_FALSE(feed->flashOverlay->GetEnabled());
}

TEST_F(HudMotion, ThePanelsSlideToTheTablesPlacesAndTheBarsOnlyWhenTold)
{
    struct Case
    {
        bool shown;
        bool alsoBars;
        float left, top, bottom, lower, upper;
    };
    const Case cases[] = {
        {true, false, 0, 150, -110, -80, 70},
        {false, true, -50, 135, -85, -120, 125},
        {true, true, 0, 150, -110, -80, 70},
        {false, false, -50, 150, -110, -120, 125},
    };
    world.Step();
    for (const Case& c : cases)
    {
        feed->SetHudShown(c.shown, c.alsoBars, 0.3f);
        EXPECT_EQ(c.shown, feed->hudShown);
        world.Step(Frames(0.6f));
        auto local = [](GameObject* panel) { return panel->GetTransform()->GetLocalPosition(); };
        const std::string name = std::string(c.shown ? "shown" : "hidden") + (c.alsoBars ? " with bars" : "");
        EXPECT_NEAR(c.left, local(feed->leftPanel).x, 1e-3) << name;
        EXPECT_NEAR(c.top, local(feed->topBar).y, 1e-3) << name;
        EXPECT_NEAR(c.bottom, local(feed->bottomBar).y, 1e-3) << name;
        EXPECT_NEAR(c.lower, local(feed->lowerPanel).y, 1e-3) << name;
        EXPECT_NEAR(c.upper, local(feed->upperPanel).y, 1e-3) << name;
    }
    EXPECT_FLOAT_EQ(0.5f, feed->unitTint->GetColor().r) << "showing greys the unit tint";

    GameObject* panel = feed->PulsePanel(true);
    EXPECT_TRUE(panel->GetActiveSelf());
    EXPECT_TRUE(panel->GetComponent<HudFlag>()->flag);
}

TEST_F(HudMotion, TheRallyButtonHidesForSpecialOrOpposingUnitsAndShowsItsLookByTheGauge)
{
    LoadEnglishTextTables();
    world.Step();
    const std::string name = PlayerProfile::GetOwnName()->ToUpper()->ToUTF8();
    HoverTooltip* hint = feed->rallyButton->GetComponent<HoverTooltip>();
    EXPECT_EQ(name, hint->title->ToUTF8());
    feed->rallyButton->SetActive(false);
    world.Step();
    EXPECT_FALSE(feed->rallyButton->GetActiveSelf()) << "no active unit leaves the button alone";

    MakeActiveUnit(0, true);
    feed->rallyButton->SetActive(true);
    world.Step();
    EXPECT_FALSE(feed->rallyButton->GetActiveSelf()) << "a unit in its special look";
    MakeActiveUnit(1, false);
    feed->rallyButton->SetActive(true);
    world.Step();
    EXPECT_FALSE(feed->rallyButton->GetActiveSelf()) << "a unit of the other side";

    MakeActiveUnit(0, false);
    feed->rallyButton->GetComponent<TessalyEngine::Collider>()->SetEnabled(false);
    hub->carriedValue = 49;
    world.Step();
    EXPECT_TRUE(feed->rallyButton->GetActiveSelf());
    EXPECT_TRUE(feed->rallyButton->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_FALSE(RallyAnimation()->GetEnabled());
    EXPECT_EQ(MessageFeed::RallyIdleSprite()->ToUTF8(),
              feed->rallyButton->GetComponentInChildren<KiteSprite>()->GetSpriteName()->ToUTF8());
    const std::string own = PlayerProfile::GetOwnName()->ToUTF8();
    EXPECT_EQ(own + " rallies at 49/50", hint->description->ToUTF8());

    hub->carriedValue = 50;
    world.Step();
    KiteSpriteAnimation* animation = RallyAnimation();
    EXPECT_TRUE(animation->GetEnabled());
    EXPECT_EQ(own + " can rally!!", hint->description->ToUTF8());
    EXPECT_EQ(MessageFeed::RallyIntroPrefix()->ToUTF8(), animation->GetNamePrefix()->ToUTF8());
    EXPECT_EQ(10, animation->GetFramesPerSecond());
    EXPECT_FALSE(animation->GetLoop());
    world.Step(Frames(1.6f) - 2);
    EXPECT_FALSE(animation->GetLoop()) << "the intro plays for 1.6 s";
    world.Step(3);
    EXPECT_EQ(MessageFeed::RallyLoopPrefix()->ToUTF8(), animation->GetNamePrefix()->ToUTF8());
    EXPECT_EQ(5, animation->GetFramesPerSecond());
    EXPECT_TRUE(animation->GetLoop());

    hub->carriedValue = 10;
    world.Step();
    EXPECT_FALSE(animation->GetEnabled()) << "the idle look stops the loop";
}
TEST_F(HudMotion, AViewsTransformFlashesTheFeedWhiteWhenItTakesAndWhenItLeavesTheAlternateLook)
{
    world.Step();
    SpriteView* view = New("Transforming")->AddComponent<SpriteView>();
    view->defaultAtlas = MakeFrameAtlas({"gather", "unleash", "idle"});
    view->Bind(nullptr);
    view->lookAtlases = pravix::NewObject<SpriteView::AtlasList>();
    view->lookAtlases->Add(view->defaultAtlas);
    view->StartCoroutine(view->MakeTransformRoutine(true).Get());
    world.Step(Frames(1.5f));
    EXPECT_FALSE(feed->flashOverlay->GetEnabled()) << "not before its 1.55 s";
    world.Step(Frames(0.1f));
    EXPECT_TRUE(feed->flashOverlay->GetEnabled());
    EXPECT_FLOAT_EQ(1, feed->flashOverlay->GetColor().g);

    world.Step(Frames(2.0f));
    EXPECT_TRUE(view->altLook);
    ASSERT_FALSE(feed->flashOverlay->GetEnabled());
    view->StartCoroutine(view->MakeTransformRoutine(false).Get());
    world.Step(Frames(0.6f));
    EXPECT_TRUE(feed->flashOverlay->GetEnabled()) << "leaving the look flashes too";
    EXPECT_FALSE(view->altLook);
}

} // namespace
} // namespace Game
