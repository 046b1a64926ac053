#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/TraitComponent.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// Party unit a beside foe A, both set up with their views and bars.
class UnitDefeat : public ::testing::Test, public BattleFixture
{
protected:
    UnitDefeat()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".aA.",
        });
        auto* layer = pravix::NewObject<GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        for (int32_t i = 0; i < 2; i++)
        {
            GridUnit* unit = Unit(i);
            unit->GetTransform()->SetParent(layer->GetTransform(), false);
            GiveTestFrames(unit->GetGameObject()->AddComponent<SpriteView>());
            if (i == 0)
            {
                unit->memberId = GridUnit::kMemberlessId;
                unit->actionNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
            }
            unit->Setup();
            unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
            auto* basic = unit->GetGameObject()->AddComponent<ActionScriptBase>();
            basic->owner = unit;
            unit->actions->Add(basic);
        }
        world.Step();
    }

    // On the hub: the fall may stop the unit's own routines, and an inactive unit runs none.
    void Fall(GridUnit* unit)
    {
        hub->StartCoroutine(unit->MakeDefeatRoutine().Get());
        world.Step(5);
    }
};

TEST_F(UnitDefeat, AFoeLeavesItsCellCountsAsDefeatedAndGoes)
{
    GridUnit* foe = Unit(1);
    Fall(foe);
    EXPECT_EQ(Cell(2, 0)->kind, GridCell::kFree);
    EXPECT_EQ(Cell(2, 0)->occupant.Get(), nullptr);
    EXPECT_EQ(hub->defeatCount, 1);
    EXPECT_FALSE(foe->GetGameObject()->GetActiveSelf());
}

TEST_F(UnitDefeat, APartyUnitFallingInTheIntroStaysFallenAndIsRecordedWithoutAPenalty)
{
    GridUnit* unit = Unit(0);
    hub->introRunning = true;
    unit->standby = true;
    Fall(unit);
    EXPECT_EQ(Cell(1, 0)->kind, GridCell::kFallen);
    EXPECT_EQ(Cell(1, 0)->occupant.Get(), unit->GetGameObject());
    EXPECT_FALSE(unit->standby);
    EXPECT_TRUE(unit->GetGameObject()->GetActiveSelf());
    const std::string key = GridUnit::FallenKeyPrefix()->ToUTF8() + std::to_string(StageProgress::GetCurrentIndex()) +
                            GridUnit::FallenKeyJoiner()->ToUTF8() +
                            std::to_string(PlayerProfile::GetEntryCountStatic());
    EXPECT_TRUE(GameDataStore::Instance()->GetBool(pravix::Str(key.c_str())));
}

TEST_F(UnitDefeat, AUnitFallingInactiveInItsOwnTurnHasItsTurnSpentAndItsRoutinesStopped)
{
    GridUnit* foe = Unit(1);
    foe->turnStarted = true;
    foe->commandable = true;
    foe->moveCells->Add(TessalyEngine::Vector2(3, 0));
    foe->GetGameObject()->SetActive(false);
    Fall(foe);
    EXPECT_TRUE(foe->acted && foe->moved && foe->done);
    EXPECT_FALSE(foe->turnStarted);
    EXPECT_FALSE(foe->commandable);
    EXPECT_EQ(foe->moveCells->Count(), 0);
    EXPECT_EQ(hub->defeatCount, 1);
}

// A foe that falls leaves the stage's drop list its chance to drop, unless its resolver says it drops nothing.
TEST_F(UnitDefeat, AFallenFoeDropsFromTheStagesListUnlessItDropsNothing)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
    for (bool noDrop : {true, false})
    {
        GridUnit* foe = Unit(1);
        foe->GetGameObject()->SetActive(true);
        foe->GetInfo()->noDrop = noDrop;
        foe->dropLevel = 10;
        StageDropList* drops = pravix::NewObject<GameObject>(pravix::Str("Drops"))->AddComponent<StageDropList>();
        StageDropList::instance = drops;
        drops->dropAllowance = 8;
        auto* shard = pravix::NewObject<GameObject>(pravix::Str("Shard"))->AddComponent<GameItem>();
        shard->kind = StageDropList::kDroppableKind;
        drops->items->Add(shard);
        Fall(foe);
        EXPECT_EQ(noDrop ? 1 : 0, drops->items->Count()) << noDrop;
    }
    StageDropList::instance = nullptr;
}

// The UI binding reaches the hub by the method's name.
TEST_F(UnitDefeat, DefeatingTheNonPartyUnitsFellsEveryActiveFoeEmptiesTheBoardObjectsAndTheActiveUnitWaits)
{
    GridUnit* idle = MakeUnit("B", 1);
    idle->GetGameObject()->SetActive(false);
    hub->units->Add(idle);
    board->currentLayout = pravix::NewObject<GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
    board->currentLayout->boardObjects = pravix::NewObject<pravix::List<pravix::Ref<BoardObject>>>();
    auto* gate = pravix::NewObject<GameObject>(pravix::Str("Gate"));
    gate->AddComponent<ActionResolver>()->health = 5;
    board->currentLayout->boardObjects->Add(gate->AddComponent<BoardObject>());
    GridUnit* active = Unit(0);
    active->commandable = true;
    hub->SendMessage(pravix::Str("DefeatNonPartyUnits"));
    EXPECT_FALSE(active->commandable) << "its wait command began";
    EXPECT_EQ(gate->GetComponent<ActionResolver>()->health, 0);
    world.Step(5);
    GridUnit* foe = Unit(1);
    EXPECT_EQ(foe->GetInfo()->health, 0);
    EXPECT_EQ(foe->GetInfo()->damageTaken, GameStateHub::kDefeatAmount);
    EXPECT_FALSE(foe->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(hub->defeatCount, 1);
    EXPECT_EQ(idle->GetInfo()->health, 10) << "an inactive unit is left alone";
    EXPECT_EQ(active->GetInfo()->health, 10);
}

TEST_F(UnitDefeat, ATraitThatForbidsCountersKeepsTheUnitFromStrikingBack)
{
    GridUnit* unit = Unit(0);
    GridUnit* foe = Unit(1);
    (*unit->actions)[0]->range = 1;
    unit->GetGameObject()->AddComponent<TraitComponent>()->allowsCounter = false;
    unit->StartCoroutine(unit->MakeCounterRoutine(foe).Get());
    world.Step();
    EXPECT_FALSE(foe->countered);
    EXPECT_FALSE(unit->countering);
    EXPECT_EQ((*unit->actions)[0]->targetCell.x, 0);
}
} // namespace
} // namespace Game
