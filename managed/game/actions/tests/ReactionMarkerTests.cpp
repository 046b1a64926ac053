#include "managed/game/actions/tests/ActionBoardFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class ReactionMarkers : public ActionBase
{
protected:
    ReactionMarkers()
    {
        hub->partySize = hub->units->Count();
        ally = UnitAt(3, 3);
        ally->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* plain =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Strike"))->AddComponent<ProbeScriptAction>();
        reaction = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Parry [reaction]"))
                       ->AddComponent<ProbeScriptAction>();
        for (ActionScriptBase* owned :
             {static_cast<ActionScriptBase*>(plain), static_cast<ActionScriptBase*>(reaction.Get())})
        {
            owned->owner = ally;
            owned->range = 1;
            ally->actions->Add(owned);
        }
        reaction->chargeCost = 2;
        reaction->charge = 2;
        ally->standby = true;
        world.Step();
    }

    pravix::Ref<GridUnit> ally;
    pravix::Ref<ProbeScriptAction> reaction;
};

TEST_F(ReactionMarkers, OnlyAChargedReactionOfAStandbyUnitCoveringTheCellReacts)
{
    // The foe at (3, 2) stands next to the ally; the one at (6, 4) is out of its reaction's reach.
    struct
    {
        const char* what;
        bool standby;
        int32_t charge;
        Vector2 aimed, hovered;
        bool useHover, reacts;
    } const cases[] = {
        {"the aimed cell in reach", true, 2, {3, 2}, {6, 4}, false, true},
        {"a cell out of reach", true, 2, {6, 4}, {3, 2}, false, false},
        {"the hovered cell is tested when asked", true, 2, {6, 4}, {3, 2}, true, true},
        {"and not the aimed one", true, 2, {3, 2}, {6, 4}, true, false},
        {"out of standby", false, 2, {3, 2}, {6, 4}, false, false},
        {"a reaction short of its charge", true, 1, {3, 2}, {6, 4}, false, false},
    };
    for (const auto& c : cases)
    {
        ally->standby = c.standby;
        ally->targetCells = pravix::NewObject<pravix::List<Vector2>>();
        reaction->charge = c.charge;
        action->targetCell = c.aimed;
        action->hoverCell = c.hovered;
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> reacting = action->CollectReactingUnits(false, c.useHover);
        ASSERT_EQ(c.reacts ? 1 : 0, reacting->Count()) << c.what;
        const int32_t markers = action->markerObjects.Get() == nullptr ? 0 : action->markerObjects->Count();
        EXPECT_EQ(c.reacts ? 1 : 0, markers) << c.what;
        if (c.reacts)
        {
            EXPECT_EQ(ally.Get(), (*reacting)[0].Get()) << c.what;
        }
        action->ClearReactionMarkers();
        world.Step();
    }
}

TEST_F(ReactionMarkers, AMarkerSitsOverTheUnitUntilCleared)
{
    action->targetCell = Vector2(3, 2);
    action->CollectReactingUnits(false, false);
    ASSERT_EQ(1, action->markerObjects->Count());
    pravix::Ref<TessalyEngine::GameObject> marker = (*action->markerObjects)[0];
    const TessalyEngine::Vector3 over = ally->GetTransform()->GetPosition();
    EXPECT_NEAR(over.x, marker->GetTransform()->GetPosition().x, 1e-4f);
    EXPECT_NEAR(over.y + ActionScriptBase::kReactionMarkerRise, marker->GetTransform()->GetPosition().y, 1e-4f);
    EXPECT_EQ(ally->GetTransform()->GetParent(), marker->GetTransform()->GetParent());
    EXPECT_EQ(ally->view->GetTopDepth() + 1, marker->GetComponent<KiteSprite>()->GetDepth());
    EXPECT_TRUE(ally->standby) << "a marker leaves the unit in standby";

    action->ClearReactionMarkers();
    world.Step();
    EXPECT_EQ(0, action->markerObjects->Count());
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(marker));
}

TEST_F(ReactionMarkers, ReactingWithStateTakesTheUnitOutOfStandbyWithoutAMarker)
{
    action->targetCell = Vector2(3, 2);
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> reacting = action->CollectReactingUnits(true, false);
    world.Step();
    ASSERT_EQ(1, reacting->Count());
    EXPECT_FALSE(ally->standby);
    EXPECT_TRUE(action->markerObjects.Get() == nullptr || action->markerObjects->Count() == 0);
}

} // namespace
} // namespace Game
