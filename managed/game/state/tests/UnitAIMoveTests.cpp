#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/battle/EffectSpawner.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameContentLists.h"
#include "managed/game/services/UnitAI.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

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

    GridUnit* foe = nullptr;
    pravix::Ref<UnitAI> ai;
};

TEST_F(UnitAIMoves, MovesTakeTheFirstOfEquallyNearCellsAndNoCellEndsTheTurnInPlace)
{
    for (int32_t x = 0; x < 5; x++)
        for (int32_t y = 0; y < 3; y++)
            Cell(static_cast<float>(x), static_cast<float>(y))
                ->GetTransform()
                ->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
    foe->GetTransform()->SetParent(hub->markerTransform, false);
    SpriteView* view = foe->GetGameObject()->AddComponent<SpriteView>();
    foe->view = view;
    view->Bind(nullptr);
    view->animation->SetFramesPerSecond(12);
    foe->body = foe->GetTransform();
    foe->commandable = true;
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
