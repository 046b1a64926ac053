#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "managed/game/actions/BriskTendAction.h"
#include "managed/game/actions/CleansingHealAction.h"
#include "managed/game/actions/FieldHealAction.h"
#include "managed/game/actions/HealingOrbAction.h"
#include "managed/game/actions/InvigorateAction.h"
#include "managed/game/actions/MendAction.h"
#include "managed/game/actions/PurgeSelfEffectsAction.h"
#include "managed/game/actions/QuickRenewAction.h"
#include "managed/game/actions/RecoverAction.h"
#include "managed/game/actions/RenewAction.h"
#include "managed/game/actions/RestoreAction.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/ReviveAction.h"
#include "managed/game/actions/SacrificeHealAction.h"
#include "managed/game/actions/SelfMendAction.h"
#include "managed/game/actions/SoothingMendAction.h"
#include "managed/game/actions/SpreadMendAction.h"
#include "managed/game/actions/TendAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/actions/tests/SlowEndEffect.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

using HealActions = SupportActions;

// Turns the unit's heals into strikes: ReversalComponent's two pairs of roll bounds.
void Reverse(GridUnit* unit, int32_t lowerA, int32_t upperA, int32_t lowerB, int32_t upperB)
{
    ReversalComponent* reversal = unit->GetGameObject()->AddComponent<ReversalComponent>();
    reversal->lowerA = lowerA;
    reversal->upperA = upperA;
    reversal->lowerB = lowerB;
    reversal->upperB = upperB;
}

// What each heal gives the ally on (3, 3) from 1 health, marked as summoned or not; health never passes the
// maximum.
TEST_F(HealActions, HealAmountsTruncateTowardZeroAndStopAtTheMaximum)
{
    struct Case
    {
        const char* what;
        std::function<ActionScriptBase*()> make;
        int32_t maximum;
        int32_t health;
        bool summoned;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"tend 0.5 × 25", [&] { return UseOn<TendAction>(3, 3); }, 25, 1, false, 13},
        {"tend summoned 0.3 × 25", [&] { return UseOn<TendAction>(3, 3); }, 25, 1, true, 8},
        {"brisk tend", [&] { return UseOn<BriskTendAction>(3, 3); }, 25, 1, false, 13},
        {"mend 0.5 × 40", [&] { return UseOn<MendAction>(3, 3); }, 40, 1, false, 21},
        {"mend summoned 0.3 × 40", [&] { return UseOn<MendAction>(3, 3); }, 40, 1, true, 13},
        {"soothing mend", [&] { return UseOn<SoothingMendAction>(3, 3); }, 40, 1, true, 13},
        {"restore 0.4 × 40", [&] { return UseOn<RestoreAction>(3, 3); }, 40, 1, false, 17},
        {"restore at full health", [&] { return UseOn<RestoreAction>(3, 3); }, 40, 40, false, 40},
        {"renew 0.3 × 3 is 0", [&] { return UseOn<RenewAction>(3, 3); }, 3, 1, false, 1},
        {"quick renew 0.3 × 10", [&] { return UseOn<QuickRenewAction>(3, 3); }, 10, 1, false, 4},
        {"recover 0.4 × 25", [&] { return UseOn<RecoverAction>(3, 3); }, 25, 1, false, 11},
        {"recover near the maximum", [&] { return UseOn<RecoverAction>(3, 3); }, 25, 20, false, 25},
        {"invigorate 0.2 × 25", [&] { return UseOn<InvigorateAction>(3, 3); }, 25, 1, false, 6},
        {"field heal 0.5 × 30", [&] { return UseOn<FieldHealAction>(3, 3); }, 30, 1, false, 16},
        {"field heal summoned 0.3 × 30", [&] { return UseOn<FieldHealAction>(3, 3); }, 30, 1, true, 10},
        {"sacrifice heal 0.4 × 30", [&] { return UseOn<SacrificeHealAction>(3, 3); }, 30, 1, false, 13},
        {"cleansing heal 0.15 × 30", [&] { return UseOn<CleansingHealAction>(3, 3); }, 30, 1, false, 5},
        {"healing orb 0.5 × 25", [&] { return UseOn<HealingOrbAction>(3, 3); }, 25, 1, false, 13},
        {"cleansing heal 0.15 × 6 is 0", [&] { return UseOn<CleansingHealAction>(3, 3); }, 6, 1, false, 1},
    };
    for (const Case& c : cases)
    {
        ActionResolver* target = Health(3, 3, c.maximum, c.health);
        GameContentLists::Instance()->markedUnits->Clear();
        if (c.summoned)
            GameContentLists::Instance()->markedUnits->Add(UnitAt(3, 3));
        ActionScriptBase* used = c.make();
        RunScript(used);
        EXPECT_EQ(c.expected, target->health) << c.what;
        Object::DestroyImmediate(used);
    }
    GameContentLists::Instance()->markedUnits->Clear();
}

TEST_F(HealActions, InvigorateAttachesItsEffectOnlyOnceTheHealResolved)
{
    ActionResolver* target = Health(3, 3, 25, 1);
    auto* used = UseOn<InvigorateAction>(3, 3);
    ended = false;
    used->StartCoroutine(Wait(used->MakeActionRoutine(used->CurrentStrike())).Get());
    ASSERT_TRUE(world.StepUntil([&] { return target->health > 1; }, 300));
    EXPECT_EQ(nullptr, target->GetComponent<TimedEffectI>());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    auto* effect = target->GetComponent<TimedEffectI>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(50, effect->flatBonus);
    EXPECT_EQ(3, effect->turnsLeft);
    EXPECT_EQ(0, effect->tickPhase) << "the owner's group";
    EXPECT_FALSE(effect->isHarmful);
}

// Every marked unit is healed by 30 %, or, with a reversal component on the owner, struck by a roll of the
// spread mend's own bounds; only the last cell's hit is waited for.
TEST_F(HealActions, SpreadMendHealsOrStrikesEveryMarkedUnit)
{
    const Vector2 marked[] = {Vector2(3, 3), Vector2(6, 4), Vector2(3, 2)};
    for (const Vector2& cell : marked)
    {
        Health(cell.x, cell.y, 40, 10);
        actor->targetCells->Add(cell);
    }
    RunScript(UseOn<SpreadMendAction>(6, 4));
    for (const Vector2& cell : marked)
        EXPECT_EQ(22, InfoAt(cell.x, cell.y)->health);

    Reverse(actor, 30, 31, 3, 5);
    ReactionProbe::Notes().clear();
    ReactionProbe::Releases().clear();
    // The first unit's reactions to its hit outlast the whole script; the last's are waited for.
    for (int32_t i : {0, 2})
    {
        auto* probe = UnitAt(marked[i].x, marked[i].y)->GetGameObject()->AddComponent<ReactionProbe>();
        probe->Listen();
        probe->reactions = 1;
        probe->reactionFrames = i == 0 ? 2000 : 20;
    }
    world.Step();
    const int32_t frames = RunScript(UseOn<SpreadMendAction>(6, 4));
    for (const Vector2& cell : marked)
    {
        const int32_t dealt = 22 - InfoAt(cell.x, cell.y)->health;
        EXPECT_TRUE(dealt == 3 || dealt == 4) << dealt;
    }
    EXPECT_LT(frames, 600) << "the first unit's reactions are not waited for";
    EXPECT_GE(frames, 20) << "the last unit's are";
    EXPECT_EQ(1u, ReactionProbe::Releases().size());
}

TEST_F(HealActions, ReviveHealsRetakesTheCellAndEndsEachEffectInTurn)
{
    GridUnit* fallen = UnitAt(3, 3);
    ActionResolver* info = Health(3, 3, 15, 0);
    board->cells->Get(Vector2(3, 3))->SetKind(GridCell::kFallen);
    fallen->acted = true;
    fallen->done = true;
    SlowEndEffect::Spans().clear();
    info->AddEffect<SlowEndEffect>(0, 3, true);
    GameGenerics::ForwardCallTrue<TimedEffectR>(info, 1, 2);
    info->AddEffect<SlowEndEffect>(0, 3, false);
    world.Step();

    RunScript(UseOn<ReviveAction>(3, 3));
    EXPECT_EQ(7, info->health) << "half of 15, truncated";
    EXPECT_EQ(GridCell::kOccupied, board->cells->Get(Vector2(3, 3))->kind);
    EXPECT_EQ(fallen, UnitAt(3, 3));
    EXPECT_EQ(0, info->GetGameObject()->CollectComponentsInChildren<UnitEffectBase>()->Length());
    ASSERT_EQ(2u, SlowEndEffect::Spans().size());
    EXPECT_LE(SlowEndEffect::Spans()[0].finished, SlowEndEffect::Spans()[1].started) << "one end after another";
    EXPECT_FALSE(fallen->acted) << "the turn skipper's end gives the turn back";
    EXPECT_FALSE(fallen->done);
}

// Another unit that stands on the fallen unit's cell by the time it rises keeps it; the revived unit takes the
// free cell nearest it.
TEST_F(HealActions, ReviveNeverSharesACell)
{
    GridUnit* fallen = UnitAt(3, 3);
    Health(3, 3, 16, 0);
    board->cells->Get(Vector2(3, 3))->SetKind(GridCell::kFallen);
    auto* used = UseOn<ReviveAction>(3, 3);
    ended = false;
    used->StartCoroutine(Wait(used->MakeActionRoutine(used->CurrentStrike())).Get());
    // The target is looked up as the cast starts; the other unit steps in during the cast.
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            pravix::String* playing = actor->view->currentAnimation;
            return playing != nullptr && playing->Equals(ReviveAction::CastAnimation());
        },
        60));
    GridUnit* other = UnitAt(6, 4);
    other->SetCellOccupant(nullptr);
    other->SetCellKind(GridCell::kFree);
    other->cellX = 3;
    other->cellY = 3;
    other->SetCellKind(GridCell::kOccupied);
    other->SetCellOccupant(other);
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 600));

    EXPECT_EQ(other, UnitAt(3, 3));
    const Vector2 rose(fallen->cellX, fallen->cellY);
    EXPECT_FALSE(rose.x == 3 && rose.y == 3);
    EXPECT_EQ(fallen, UnitAt(rose.x, rose.y));
    EXPECT_EQ(GridCell::kOccupied, board->cells->Get(rose)->kind);
    EXPECT_EQ(1, GridBoard::DiagonalDistance(rose, Vector2(3, 3)));
}
// The cleanse ends the harmful effects but the uncleansable one, the turn skipper's end giving the turn back;
// the purge ends every effect on the owner.
TEST_F(HealActions, CleanseEndsHarmfulEffectsAndPurgeEndsThemAll)
{
    GridUnit* ally = UnitAt(3, 3);
    ActionResolver* info = Health(3, 3, 40, 10);
    ally->acted = true;
    ally->done = true;
    auto* kept = info->AddEffect<TimedEffectH>(0, 3, false);
    auto* uncleansable = GameGenerics::ForwardCallTrue<UncleansableEffect>(info, 0, -1);
    GameGenerics::ForwardCallTrue<TimedEffectC>(info, 1, 3);
    GameGenerics::ForwardCallTrue<TimedEffectM>(info, 1, 2);
    world.Step();
    RunScript(UseOn<CleansingHealAction>(3, 3));
    EXPECT_EQ(16, info->health);
    EXPECT_TRUE(Object::IsAlive(kept));
    EXPECT_TRUE(Object::IsAlive(uncleansable));
    EXPECT_EQ(nullptr, info->GetComponent<TimedEffectC>());
    EXPECT_EQ(nullptr, info->GetComponent<TimedEffectM>());
    EXPECT_FALSE(ally->acted);
    EXPECT_FALSE(ally->done);

    ActionResolver* own = actor->GetInfo();
    own->AddEffect<TimedEffectH>(0, 3, false);
    GameGenerics::ForwardCallTrue<UncleansableEffect>(own, 0, -1);
    own->AddEffect<SlowEndEffect>(0, 2, false);
    own->AddEffect<SlowEndEffect>(0, 2, true);
    world.Step();
    SlowEndEffect::Spans().clear();
    RunScript(Use<PurgeSelfEffectsAction>());
    EXPECT_EQ(0, own->GetGameObject()->CollectComponentsInChildren<UnitEffectBase>()->Length());
    ASSERT_EQ(2u, SlowEndEffect::Spans().size());
    EXPECT_LE(SlowEndEffect::Spans()[0].finished, SlowEndEffect::Spans()[1].started);
}

TEST_F(HealActions, ReversedCleansingHealStrikesAndCleansesNothing)
{
    ActionResolver* info = Health(3, 3, 40, 30);
    auto* harmful = GameGenerics::ForwardCallTrue<TimedEffectC>(info, 1, 3);
    Reverse(actor, 5, 7, 20, 21);
    world.Step();
    RunScript(UseOn<CleansingHealAction>(3, 3));
    EXPECT_TRUE(info->health == 24 || info->health == 25) << info->health;
    EXPECT_TRUE(Object::IsAlive(harmful));
}

TEST_F(HealActions, ReversedHealingOrbStrikesWithTheFirstBounds)
{
    ActionResolver* info = Health(3, 3, 25, 20);
    Reverse(actor, 4, 5, 9, 10);
    world.Step();
    RunScript(UseOn<HealingOrbAction>(3, 3));
    EXPECT_EQ(16, info->health);
}

TEST_F(HealActions, SelfMendHealsTheOwnerThenGivesItsEffect)
{
    ActionResolver* own = actor->GetInfo();
    own->maxHealth = 40;
    own->health = 10;
    RunScript(Use<SelfMendAction>());
    EXPECT_EQ(16, own->health) << "0.15 × 40 is 6";
    auto* effect = actor->GetComponent<TimedEffectL>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(3, effect->turnsLeft);
    EXPECT_FLOAT_EQ(0.3f, effect->factor);
    EXPECT_FALSE(effect->isHarmful);
}

TEST_F(HealActions, SacrificeHealPutsAHarmfulEffectOnTheOwner)
{
    Health(3, 3, 30, 1);
    RunScript(UseOn<SacrificeHealAction>(3, 3));
    auto* price = actor->GetComponent<HeavyActionSelfEffect>();
    ASSERT_NE(nullptr, price);
    EXPECT_TRUE(price->isHarmful);
    EXPECT_EQ(0, price->tickPhase);
    EXPECT_EQ(3, price->turnsLeft);
    EXPECT_EQ(nullptr, UnitAt(3, 3)->GetComponent<HeavyActionSelfEffect>());
}
} // namespace
} // namespace Game
