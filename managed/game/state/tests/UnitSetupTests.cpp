#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Object.h"
#include "managed/game/effects/AttackBoostEffect.h"
#include "managed/game/effects/EvasionBoostEffect.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// A party unit a beside foe A, both set up with their views and bars; a disabled feed that holds the focus.
class UnitSetup : public ::testing::Test, public BattleFixture
{
protected:
    UnitSetup()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            "..aA.",
            ".....",
        });
        layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        feed = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Feed"))->AddComponent<MessageFeed>();
        feed->SetEnabled(false);
        hub->introRunning = false;
    }

    // Under a panel, with a view and a basic action of range 1.
    void Prepare(GridUnit* unit)
    {
        unit->GetTransform()->SetParent(layer->GetTransform(), false);
        GiveTestFrames(unit->GetGameObject()->AddComponent<SpriteView>());
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* basic = unit->GetGameObject()->AddComponent<ActionScriptBase>();
        basic->owner = unit;
        basic->range = 1;
        unit->actions->Add(basic);
    }

    pravix::Ref<TessalyEngine::GameObject> layer;
    pravix::Ref<MessageFeed> feed;
};

TEST_F(UnitSetup, TheOtherSideIsScaledByTheDifficultyAndGetsAHiddenBarAndFreshFlags)
{
    GridUnit* foe = Unit(1);
    Prepare(foe);
    foe->SetGroup(2);
    foe->GetInfo()->maxHealth = 11;
    foe->GetInfo()->health = 3;
    foe->attackValue = 5;
    foe->attackValueB = 3;
    foe->fixedMoveRange = 4;
    foe->acted = foe->moved = foe->done = foe->turnStarted = foe->countered = true;
    foe->pendingReactions = 2;
    foe->effectFlags->Add(3);
    foe->effectFlags->Add(1);
    GameDataStore::Instance()->SetFloat(GridUnit::EnemyHealthFactorKey(), 1.5f);
    GameDataStore::Instance()->SetFloat(GridUnit::EnemyAttackFactorKey(), 0.5f);
    foe->Setup();
    GameDataStore::Instance()->SetFloat(GridUnit::EnemyHealthFactorKey(), 1.0f);
    GameDataStore::Instance()->SetFloat(GridUnit::EnemyAttackFactorKey(), 1.0f);

    EXPECT_EQ(foe->GetGroup(), 1);
    EXPECT_EQ(foe->rank, 1);
    EXPECT_EQ(foe->moveRange, 4);
    // 16.5 and 2.5 and 1.5 round to the even neighbour.
    EXPECT_EQ(foe->GetInfo()->maxHealth, 16);
    EXPECT_EQ(foe->GetInfo()->health, 16);
    EXPECT_EQ(foe->attackValue, 2);
    EXPECT_EQ(foe->attackValueB, 2);
    EXPECT_FALSE(foe->acted || foe->moved || foe->done || foe->turnStarted || foe->countered);
    EXPECT_EQ(foe->pendingReactions, 0);
    ASSERT_TRUE(foe->idText.Get() != nullptr);
    // Numbered by set-up order, the same in every launch, where the clock's time would not be.
    EXPECT_EQ(*foe->idText,
              *pravix::String::Concat(pravix::Str(("unit " + std::to_string(hub->unitsSetUp) + " ").c_str()),
                                      foe->GetGameObject()->GetName()));
    // The effect of flag 1 goes on before that of flag 3.
    auto* effects = foe->GetGameObject()->GetComponents(TessalyEngine::Object::RuntimeTypeOf<UnitEffectBase>());
    ASSERT_EQ(effects->Length(), 2);
    EXPECT_TRUE(pravix::As<EvasionBoostEffect>((*effects)[0].Get()) != nullptr);
    EXPECT_TRUE(pravix::As<AttackBoostEffect>((*effects)[1].Get()) != nullptr);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(foe->healthBar));
    EXPECT_FALSE(foe->healthBar->GetActiveSelf());
    EXPECT_EQ(foe->healthBar->GetTransform()->GetParent(), foe->GetTransform());
    EXPECT_EQ(foe->healthBar->GetTransform()->GetLocalPosition().y, GridUnit::kBarHeight);
    EXPECT_EQ(foe->actIcon->GetColor().a, 0.0f);
    // The other side's actions come from its own logic.
    EXPECT_EQ(foe->actions->Count(), 1);
}

TEST_F(UnitSetup, TheOtherSidesLogicGivesItsUnitCopiesOfItsRulesActionsAThenBThenC)
{
    GridUnit* foe = Unit(1);
    Prepare(foe);
    auto* logic = foe->GetGameObject()->AddComponent<ScriptedUnitAI>();
    auto rule = [](float range)
    {
        auto* prefab =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Prefab"))->AddComponent<ActionScriptBase>();
        prefab->range = range;
        auto* made = pravix::NewObject<UnitAIRule>();
        made->action = prefab;
        return made;
    };
    UnitAIRule* c = rule(3);
    logic->rulesC = pravix::Array<pravix::Ref<UnitAIRule>>::New(1);
    (*logic->rulesC)[0] = c;
    logic->rulesB->Add(rule(2));
    logic->rulesA = pravix::Array<pravix::Ref<UnitAIRule>>::New(1);
    (*logic->rulesA)[0] = rule(1);
    ActionScriptBase* prefabC = c->action;
    foe->Setup();

    ASSERT_EQ(foe->actions->Count(), 3);
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_EQ((*foe->actions)[i]->range, static_cast<float>(i + 1));
        EXPECT_EQ((*foe->actions)[i]->owner.Get(), foe);
    }
    EXPECT_NE(c->action.Get(), prefabC);
    EXPECT_EQ(c->action.Get(), (*foe->actions)[2].Get());
    EXPECT_EQ(logic->lastRule.Get(), c);
    EXPECT_EQ(logic->activeB->Count(), 1);
    ASSERT_EQ(logic->usedC->Length(), 1);
    EXPECT_FALSE((*logic->usedC)[0]);
}

TEST_F(UnitSetup, APartyUnitTakesItsMembersStatisticsAndItsEnabledUnlockedActionsChargedFirstThenPassive)
{
    GridUnit* unit = Unit(0);
    Prepare(unit);
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->trait = object->AddComponent<TraitDefinition>();
    member->actor = object->AddComponent<ActorDefinition>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    member->trait->baseMax = 20;
    member->trait->baseAttack = 6;
    member->trait->baseAttackB = 8;
    member->trait->baseThird = 3;
    member->trait->baseMove = 2;
    member->trait->baseRateA = 0.4f;
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    struct
    {
        int32_t kind;
        bool equipped;
        int32_t unlockLevel;
        bool uncharged;
    } const made[] = {
        {1, true, 0, false}, {0, true, 0, true}, {0, false, 0, false}, {0, true, 99, false}, {0, true, 0, false}};
    for (const auto& m : made)
    {
        auto* action = object->AddComponent<ActionScriptBase>();
        action->actionKind = m.kind;
        action->equipped = m.equipped;
        action->unlockLevel = m.unlockLevel;
        action->startsUncharged = m.uncharged;
        action->chargeCost = 3;
        action->charge = 7;
        member->actions->Add(action);
    }
    unit->member = member;
    hub->firstStage = true;
    unit->Setup();
    hub->firstStage = false;

    EXPECT_EQ(unit->GetInfo()->maxHealth, 20);
    EXPECT_EQ(unit->GetInfo()->health, 20);
    EXPECT_EQ(unit->GetInfo()->defence, 3);
    EXPECT_EQ(unit->attackValue, 6);
    EXPECT_EQ(unit->attackValueB, 8);
    EXPECT_FLOAT_EQ(unit->rateA, 0.4f);
    EXPECT_EQ(unit->rank, 3);
    EXPECT_EQ(unit->moveRange, 2);
    EXPECT_TRUE(unit->view->altLook);
    ASSERT_EQ(unit->actions->Count(), 3);
    EXPECT_EQ((*unit->actions)[0].Get(), (*member->actions)[1].Get());
    EXPECT_EQ((*unit->actions)[1].Get(), (*member->actions)[4].Get());
    EXPECT_EQ((*unit->actions)[2].Get(), (*member->actions)[0].Get());
    EXPECT_EQ((*unit->actions)[0]->charge, 0);
    EXPECT_EQ((*unit->actions)[1]->charge, 3);
    // Every visited action belongs to the unit, listed or not.
    EXPECT_EQ((*member->actions)[2]->owner.Get(), unit);
    EXPECT_EQ((*member->actions)[2]->charge, 7);
}

TEST_F(UnitSetup, AFlaggedContentIndexCarriesItsBarLower)
{
    GridUnit* foe = Unit(1);
    Prepare(foe);
    foe->contentIndex = 7;
    GameContentLists::Instance()->flaggedIndices = pravix::NewObject<pravix::List<int32_t>>();
    GameContentLists::Instance()->flaggedIndices->Add(7);
    foe->Setup();
    EXPECT_EQ(foe->healthBar->GetTransform()->GetLocalPosition().y, GridUnit::kFlaggedBarHeight);
    GameContentLists::Instance()->flaggedIndices->Clear();
}

TEST_F(UnitSetup, TheBarShowsAChangeForTwoSecondsAndFillsATenthOfTheGapAFrame)
{
    GridUnit* foe = Unit(1);
    Prepare(foe);
    foe->Setup();
    world.Step();
    EXPECT_FALSE(foe->healthBar->GetActiveSelf());
    foe->GetInfo()->health = 4;
    world.Step();
    EXPECT_TRUE(foe->healthBar->GetActiveSelf());
    EXPECT_NEAR(foe->barFill->GetFillAmount(), 0.94f, 1e-4f);
    EXPECT_EQ(foe->barFillB->GetFillAmount(), foe->barFill->GetFillAmount());
    world.Step();
    EXPECT_NEAR(foe->barFill->GetFillAmount(), 0.886f, 1e-4f);
    EXPECT_NEAR(foe->barTimer, GridUnit::kBarShowSeconds - GameTestWorld::kFrameSeconds, 1e-4);
    // A further change while it shows does not restart the timer.
    world.Step(40);
    foe->GetInfo()->health = 2;
    world.Step();
    EXPECT_NEAR(foe->barTimer, GridUnit::kBarShowSeconds - 42 * GameTestWorld::kFrameSeconds, 1e-4);
    // Once the fill has caught up, the bar goes when its time is up.
    world.Step(GameTestWorld::kFramesPerSecond * 4);
    EXPECT_FALSE(foe->healthBar->GetActiveSelf());

    // A fallen unit's bar hides unless pinned.
    foe->GetInfo()->health = 0;
    foe->SetBarVisible(true, true);
    world.Step(3);
    EXPECT_TRUE(foe->healthBar->GetActiveSelf());
    foe->SetBarVisible(false, false);
    world.Step();
    EXPECT_FALSE(foe->healthBar->GetActiveSelf());
}

TEST_F(UnitSetup, TheLethalMarkWantsFiveAlivePartyUnitsStrongEnoughTogether)
{
    GridUnit* foe = Unit(1);
    Prepare(foe);
    foe->Setup();
    feed->lethalMarkers = true;
    GameContentLists::Instance()->markedUnits->Add(foe);
    for (int32_t i = 0; i < 3; i++)
    {
        GridUnit* extra = BattleFixture::MakeUnit("b", 0);
        Place(extra, Cell(static_cast<float>(i), 0));
        hub->units->Insert(hub->partySize++, extra);
    }
    for (int32_t i = 0; i < hub->partySize; i++)
        Unit(i)->attackValue = 3;
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(foe->lethalMark));

    GridUnit* fifth = BattleFixture::MakeUnit("e", 0);
    Place(fifth, Cell(4, 0));
    fifth->attackValue = 3;
    hub->units->Insert(hub->partySize++, fifth);
    // The test runs again only once the health or the round changes.
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(foe->lethalMark));
    hub->roundNumber++;
    world.Step();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(foe->lethalMark));
    EXPECT_EQ(foe->lethalMark->GetTransform()->GetParent(), foe->GetTransform());
    hub->inputLocked = true;
    world.Step(2);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(foe->lethalMark));
    hub->inputLocked = false;
    GameContentLists::Instance()->markedUnits->Clear();
}

// Party unit a with control, its first action reaching foe A; the feed holds the focus.
class UnitKeys : public UnitSetup
{
protected:
    UnitKeys()
    {
        unit = Unit(0);
        Prepare(unit);
        // Drawn as the set-up draws it: its standby marks stand by its body.
        unit->view = unit->GetGameObject()->GetComponent<SpriteView>();
        unit->view->Bind(nullptr);
        unit->body = unit->GetTransform();
        unit->moveRange = 1;
        (*unit->actions)[0]->targetMode = ActionScriptBase::kHostilesInRange;
        // A basic action that moves to act keeps the move cells when selected.
        (*unit->actions)[0]->moveAndAct = true;
        auto* second = unit->GetGameObject()->AddComponent<ActionScriptBase>();
        second->owner = unit;
        second->range = 2;
        unit->actions->Add(second);
        PointerPicker::PushFocus(feed);
        world.Step();
        unit->turnStarted = true;
        unit->StartCoroutine(unit->MakeFinishRoutine(true).Get());
        world.Step(2);
    }
    ~UnitKeys() override { PointerPicker::RemoveFocus(feed); }

    // Space held over a frame in which "a " is typed, then let go.
    void SpaceWhileTyping()
    {
        GameTestWorld::HoldKey(GridUnit::kSpaceKey, true);
        world.Step();
        GameTestWorld::TypeText("a ");
        GameTestWorld::HoldKey(GridUnit::kSpaceKey, false);
        world.Step(3);
    }

    GridUnit* unit = nullptr;
};

TEST_F(UnitKeys, EscapeAfterOneMoveShowsTheMoveCellsAndTheFirstActionAgain)
{
    unit->moved = true;
    unit->selectedAction = 1;
    unit->ClearMoveCells();
    ASSERT_EQ(unit->moveCells->Count(), 0);
    GameTestWorld::HoldKey(GridUnit::kEscapeKey, true);
    world.Step();
    EXPECT_EQ(unit->selectedAction, 0);
    EXPECT_TRUE(unit->moveCells->Contains(Vector2(1, 1)));
    // Held, it does so every frame.
    unit->selectedAction = 1;
    world.Step();
    EXPECT_EQ(unit->selectedAction, 0);
    GameTestWorld::HoldKey(GridUnit::kEscapeKey, false);

    // Having acted too, Escape only clears the targets.
    unit->acted = true;
    unit->ClearMoveCells();
    unit->selectedAction = 1;
    GameTestWorld::HoldKey(GridUnit::kEscapeKey, true);
    world.Step();
    GameTestWorld::HoldKey(GridUnit::kEscapeKey, false);
    EXPECT_EQ(unit->selectedAction, 1);
    EXPECT_EQ(unit->moveCells->Count(), 0);
    EXPECT_EQ(unit->targetCells->Count(), 0);
}

TEST_F(UnitKeys, SpaceWaitsUnlessTextIsTypedInTheFirstStage)
{
    hub->firstStage = true;
    SpaceWhileTyping();
    EXPECT_FALSE(unit->standby);
    EXPECT_TRUE(unit->commandable);

    hub->firstStage = false;
    SpaceWhileTyping();
    EXPECT_TRUE(unit->standby);
    EXPECT_TRUE(unit->done);
}
} // namespace
} // namespace Game
