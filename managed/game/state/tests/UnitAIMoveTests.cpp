#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
// Counts the turns it starts.
class TurnCountingAI : public UnitAI
{
    PRAVIX_OBJECT(TurnCountingAI, UnitAI)
public:
    TurnCountingAI() = default;

    pravix::Routine MakeTurnRoutine() override
    {
        turns++;
        co_return;
    }

    int32_t turns = 0;
};
} // namespace Game

GAME_CLASS(TurnCountingAI, Game::UnitAI) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

// Foe A with computer logic between party units a and b; the fixture's "Grunt" as listed unit 0.
class UnitAIMoves : public ::testing::Test, public BattleFixture
{
protected:
    UnitAIMoves()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            "a.A.b",
            ".....",
        });
        auto* root = pravix::NewObject<GameObject>(pravix::Str("Units"));
        root->AddComponent<KitePanel>();
        hub->markerTransform = root->GetTransform();
        foe = Unit(2);
        ai = foe->GetGameObject()->AddComponent<UnitAI>();
        GameContentLists* lists = GameContentLists::Instance();
        lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        lists->unitNames->Add(pravix::Str("Grunt"));
        world.Step();
    }

    void Run(pravix::Routine routine)
    {
        ai->StartCoroutine(routine.Get());
        world.Step(30);
    }

    // Cells at their grid points; the foe's view and body ready for its cell commands.
    void MakeMovable()
    {
        for (int32_t x = 0; x < 5; x++)
            for (int32_t y = 0; y < 3; y++)
                Cell(static_cast<float>(x), static_cast<float>(y))
                    ->GetTransform()
                    ->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
        foe->GetTransform()->SetParent(hub->markerTransform, false);
        SpriteView* view = foe->GetGameObject()->AddComponent<SpriteView>();
        GiveTestFrames(view);
        foe->view = view;
        view->Bind(nullptr);
        view->animation->SetFramesPerSecond(12);
        foe->body = foe->GetTransform();
        foe->commandable = true;
    }

    GridUnit* foe = nullptr;
    pravix::Ref<UnitAI> ai;
};

TEST_F(UnitAIMoves, MovesTakeTheFirstOfEquallyNearCellsAndNoCellEndsTheTurnInPlace)
{
    MakeMovable();
    foe->moveCells->Add(Vector2(3, 2));
    foe->moveCells->Add(Vector2(3, 0));
    foe->moveCells->Add(Vector2(1, 1));
    Run(ai->MakeMoveTowardRoutine(4, 1));
    EXPECT_EQ(foe->cellX, 3);
    EXPECT_EQ(foe->cellY, 2);
    EXPECT_TRUE(foe->moved);

    foe->moveCells->Clear();
    Run(ai->MakeMoveAwayRoutine(4, 1));
    EXPECT_TRUE(foe->done);
    EXPECT_EQ(foe->cellX, 3);
}

TEST_F(UnitAIMoves, KeepingInRangeTakesTheFarthestCellTheActionReachesThenStartsTheTurnOver)
{
    struct Case
    {
        std::vector<Vector2> moveCells;
        Vector2 cellAfter;
        int32_t mode;
    };
    // The target is party unit a at (0, 1); the action reaches 3, so (4, 1) at 4 and (3, 0) at 3.5 are out of
    // reach. With no cell in reach the unit stays where it is, done as it was.
    for (const Case& c :
         {Case{{Vector2(4, 1), Vector2(4, 0)}, Vector2(2, 1), UnitAI::kKeptAndDone},
          Case{{Vector2(1, 1), Vector2(3, 1), Vector2(4, 1), Vector2(3, 0)}, Vector2(3, 1), UnitAI::kKeptAndActing}})
    {
        SCOPED_TRACE(c.mode);
        GameObject* actionObject = pravix::NewObject<GameObject>(pravix::Str("Reach"));
        actionObject->SetActive(false);
        ActionScriptBase* action = actionObject->AddComponent<ActionScriptBase>();
        action->range = 3;
        TurnCountingAI* logic = foe->GetGameObject()->AddComponent<TurnCountingAI>();
        world.Step();
        MakeMovable();
        foe->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        foe->actions->Add(action);
        foe->selectedAction = 0;
        foe->done = c.mode == UnitAI::kKeptAndDone;
        foe->moveCells->Clear();
        for (Vector2 cell : c.moveCells)
            foe->moveCells->Add(cell);
        logic->targetCell = Vector2(0, 1);
        logic->StartCoroutine(logic->MakeKeepInRangeRoutine().Get());
        world.Step(30);
        EXPECT_EQ(foe->cellX, c.cellAfter.x);
        EXPECT_EQ(foe->cellY, c.cellAfter.y);
        EXPECT_EQ(logic->mode, c.mode);
        EXPECT_EQ(logic->turns, 1);
        TessalyEngine::Object::DestroyImmediate(logic);
        TessalyEngine::Object::DestroyImmediate(foe->view.Get());
    }

    ai->targetCell.reset();
    pravix::Routine routine = ai->MakeKeepInRangeRoutine();
    EXPECT_THROW(routine.Get()->MoveNext(), pravix::InvalidOperationException*) << "no target cell to keep away from";
}

TEST_F(UnitAIMoves, ASummonedUnitWaitsForTheNextRoundBehindTheParty)
{
    Run(ai->MakeSummonRoutine(0, 2, 2));
    ASSERT_EQ(hub->units->Count(), 4);
    GridUnit* summoned = Unit(hub->partySize);
    EXPECT_EQ(summoned->GetGameObject()->GetName()->ToUTF8(), "Grunt");
    EXPECT_EQ(summoned->GetGroup(), 1);
    EXPECT_TRUE(summoned->acted && summoned->moved && summoned->done);
    EXPECT_EQ(summoned->cellX, 2);
    EXPECT_EQ(summoned->cellY, 2);
    EXPECT_EQ(Cell(2, 2)->occupant.Get(), summoned->GetGameObject());
    EXPECT_EQ(Cell(2, 2)->kind, GridCell::kOccupied);
    EXPECT_FALSE(hub->IsEligible(hub->partySize));
}

TEST_F(UnitAIMoves, AlliesThatAimSomewhereTakeTheSharedTargetWhenSomethingStandsOnIt)
{
    GridUnit* near = BattleFixture::MakeUnit("B", 1);
    Place(near, Cell(3, 2));
    hub->units->Add(near);
    GridUnit* far = BattleFixture::MakeUnit("C", 1);
    Place(far, Cell(4, 2));
    hub->units->Add(far);
    GridUnit* idle = BattleFixture::MakeUnit("D", 1);
    Place(idle, Cell(2, 0));
    hub->units->Add(idle);
    UnitAI* nearAi = near->GetGameObject()->AddComponent<UnitAI>();
    UnitAI* farAi = far->GetGameObject()->AddComponent<UnitAI>();
    UnitAI* idleAi = idle->GetGameObject()->AddComponent<UnitAI>();
    nearAi->targetCell = Vector2(4, 1);
    farAi->targetCell = Vector2(4, 1);
    auto* entry = pravix::NewObject<ContentEntry>();
    entry->shareRadiusBase = -1;
    ContentDatabase::currentEntry = entry;

    // An empty cell is not shared.
    ai->targetCell = Vector2(1, 1);
    ai->ShareTarget();
    EXPECT_TRUE(TessalyEngine::Vector2::Equal(*nearAi->targetCell, Vector2(4, 1)));

    // Within a radius of 1 only the ally beside the unit follows; one without a target stays without.
    ai->targetCell = Vector2(0, 1);
    ai->ShareTarget();
    ContentDatabase::currentEntry = nullptr;
    EXPECT_TRUE(TessalyEngine::Vector2::Equal(*nearAi->targetCell, Vector2(0, 1)));
    EXPECT_TRUE(TessalyEngine::Vector2::Equal(*farAi->targetCell, Vector2(4, 1)));
    EXPECT_FALSE(idleAi->targetCell.has_value());
}
} // namespace
} // namespace Game
