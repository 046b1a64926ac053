#include <gtest/gtest.h>

#include <string>

#include "managed/engine/Time.h"
#include "managed/game/effects/DamageAuraEffect.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/HealingAuraEffect.h"
#include "managed/game/effects/HealingPulseEffect.h"
#include "managed/game/effects/RegenerateAndReviveEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/TauntAuraEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class AuraEffects : public EffectBattle
{
protected:
    // A party unit that has fallen: its cell is left, its turn used.
    GridUnit* Fallen(const char* name, int32_t x, int32_t y, int32_t maxHealth)
    {
        GridUnit* unit = Unit(name, 0, x, y, maxHealth);
        Info(unit)->health = 0;
        Cell(x, y)->kind = 3;
        Cell(x, y)->occupant = nullptr;
        unit->acted = unit->moved = unit->done = true;
        return unit;
    }
};

TEST_F(AuraEffects, RegenerateHealsItsUnitAndRevivesTheFirstFallenWithItsEffectsEndedAndItsTurnBack)
{
    GridUnit* healer = Unit("Healer", 0, 2, 2, 30);
    Info(healer)->health = 10;
    GridUnit* fallen = Fallen("Fallen", 4, 4, 15);
    GridUnit* second = Fallen("Second", 6, 6, 15);
    Info(fallen)->AddEffect<SkipTurnEffect>(1, 5, true);
    auto* empower = Info(fallen)->AddEffect<EmpowerEffect>(0, 5, false);
    world.Step();
    fallen->acted = fallen->moved = fallen->done = true;
    auto* regenerate = Info(healer)->AddEffect<RegenerateAndReviveEffect>(0, 5, false);
    world.Step();

    ASSERT_TRUE(Tick(regenerate));
    EXPECT_EQ(17, Info(healer)->health) << "30 x 0.25 truncated to 7";
    EXPECT_EQ(7, Info(fallen)->health) << "half of 15 truncated";
    EXPECT_EQ(0, Info(second)->health) << "one revive a step";
    EXPECT_FALSE(Object::IsAlive(empower));
    EXPECT_EQ(nullptr, fallen->GetComponent<SkipTurnEffect>());
    EXPECT_EQ(3, fallen->moveRange) << "the empower's change taken back";
    EXPECT_FALSE(fallen->acted || fallen->moved || fallen->done);
    ExpectUnitsHoldTheirCells("after the revive");
}

TEST_F(AuraEffects, ARevivedUnitWhoseCellIsTakenReturnsOnTheNearestFreeCell)
{
    GridUnit* healer = Unit("Healer", 0, 2, 2, 30);
    GridUnit* fallen = Fallen("Fallen", 4, 4, 15);
    Unit("Squatter", 1, 4, 4);
    auto* regenerate = Info(healer)->AddEffect<RegenerateAndReviveEffect>(0, 5, false);
    world.Step();
    ASSERT_TRUE(Tick(regenerate));
    EXPECT_EQ(7, Info(fallen)->health);
    EXPECT_NE(std::make_pair(4.0f, 4.0f), std::make_pair(fallen->cellX, fallen->cellY));
    EXPECT_LE(GridBoard::DiagonalDistance({4, 4}, {fallen->cellX, fallen->cellY}), 1.5f) << "a neighbouring cell";
    ExpectUnitsHoldTheirCells("after a revive beside the squatter");
}

TEST_F(AuraEffects, WithNoneFallenRegenerateHealsAndWaitsAFifthOfASecond)
{
    GridUnit* healer = Unit("Healer", 0, 2, 2, 30);
    Info(healer)->health = 10;
    auto* regenerate = Info(healer)->AddEffect<RegenerateAndReviveEffect>(0, 5, false);
    world.Step();
    const int32_t start = world.FramesRun();
    ASSERT_TRUE(Tick(regenerate));
    const int32_t frames = world.FramesRun() - start;
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(17, Info(healer)->health);
    EXPECT_TRUE(Object::IsAlive(regenerate));
}

TEST_F(AuraEffects, PulseAndAuraHealTheirAlliesInReachButNeverTheirOwnUnit)
{
    GridUnit* healer = Unit("Healer", 0, 5, 5, 100);
    GridUnit* beside = Unit("Beside", 0, 6, 5, 100);
    GridUnit* twoAway = Unit("TwoAway", 0, 7, 7, 100);
    GridUnit* threeAway = Unit("ThreeAway", 0, 8, 5, 100);
    GridUnit* foe = Unit("Foe", 1, 4, 5, 100);
    for (GridUnit* unit : {healer, beside, twoAway, threeAway, foe})
        Info(unit)->health = 50;
    auto* pulse = Info(healer)->AddEffect<HealingPulseEffect>(0, 5, false);
    world.Step();
    ASSERT_TRUE(Tick(pulse));
    EXPECT_EQ(50, Info(healer)->health);
    EXPECT_EQ(65, Info(beside)->health);
    EXPECT_EQ(65, Info(twoAway)->health);
    EXPECT_EQ(50, Info(threeAway)->health);
    EXPECT_EQ(50, Info(foe)->health);
    ASSERT_TRUE(RunToEnd(pulse->EndRoutine()));

    auto* aura = Info(healer)->AddEffect<HealingAuraEffect>(0, 5, false);
    world.Step();
    ASSERT_TRUE(Tick(aura));
    EXPECT_EQ(50, Info(healer)->health);
    EXPECT_EQ(85, Info(beside)->health);
    EXPECT_EQ(65, Info(twoAway)->health);
    TessalyEngine::GameObject* shown = aura->aura;
    ASSERT_TRUE(RunToEnd(aura->EndRoutine()));
    world.Step();
    EXPECT_FALSE(Object::IsAlive(shown)) << "the looping aura goes with the effect";
}

TEST_F(AuraEffects, DamageAuraStrikesTheComputersUnitsBesideItWhicheverSideItIsOn)
{
    for (int32_t side : {0, 1})
    {
        GridUnit* striker = Unit("Striker", side, 5, 5, 100);
        striker->attackValue = 4;
        striker->attackValueB = 4;
        GridUnit* foe = Unit("Foe", 1, 6, 6, 100);
        GridUnit* ally = Unit("Ally", 0, 4, 5, 100);
        GridUnit* farFoe = Unit("FarFoe", 1, 8, 5, 100);
        auto* aura = Info(striker)->AddEffect<DamageAuraEffect>(0, 5, true);
        world.Step();
        EXPECT_EQ("Strikes 0-0.", aura->GetDescription()->ToUTF8()) << "nothing shown before the first step";
        ASSERT_TRUE(Tick(aura));
        EXPECT_EQ(94, Info(foe)->health) << "side " << side << ": 4 x 1.5";
        EXPECT_EQ(100, Info(ally)->health) << side;
        EXPECT_EQ(100, Info(farFoe)->health) << side;
        EXPECT_EQ(100, Info(striker)->health) << side;
        EXPECT_EQ("Strikes 6-6.", aura->GetDescription()->ToUTF8());
        for (GridUnit* unit : {striker, foe, ally, farFoe})
        {
            Cell(static_cast<int32_t>(unit->cellX), static_cast<int32_t>(unit->cellY))->occupant = nullptr;
            Cell(static_cast<int32_t>(unit->cellX), static_cast<int32_t>(unit->cellY))->kind = GridCell::kFree;
            hub->units->RemoveAt(hub->units->IndexOf(unit));
            Object::DestroyImmediate(unit->GetGameObject());
        }
        hub->partySize = 0;
    }
}

TEST_F(AuraEffects, TauntDrawsTheComputerToEveryPartyUnitWithinItsDistanceAndLetsGoInTheOtherPhase)
{
    GridUnit* taunter = Unit("Taunter", 0, 5, 5);
    GridUnit* near = Unit("Near", 0, 7, 5);
    GridUnit* diagonal = Unit("Diagonal", 0, 7, 7);
    GridUnit* computer = Unit("Computer", 1, 10, 10);
    ThreatEntry* own = Threat(computer, taunter, 1.0f);
    ThreatEntry* nearEntry = Threat(computer, near, 1.0f);
    ThreatEntry* diagonalEntry = Threat(computer, diagonal, 1.0f);
    auto* taunt = Info(taunter)->AddEffect<TauntAuraEffect>(1, 10, false);
    world.Step();

    ASSERT_TRUE(Tick(taunt));
    EXPECT_EQ(0, taunt->tickPhase);
    EXPECT_EQ(2, taunt->taunted->Count()) << "its own unit and the one 2 away; the diagonal is 3 away";
    EXPECT_FLOAT_EQ(1.5f, own->weight);
    EXPECT_FLOAT_EQ(1.5f, nearEntry->weight);
    EXPECT_FLOAT_EQ(1.0f, diagonalEntry->weight);
    ASSERT_TRUE(Tick(taunt));
    EXPECT_EQ(1, taunt->tickPhase);
    EXPECT_FLOAT_EQ(1.0f, own->weight);
    EXPECT_FLOAT_EQ(1.0f, nearEntry->weight);

    ASSERT_TRUE(Tick(taunt));
    EXPECT_FLOAT_EQ(1.5f, own->weight);
    ASSERT_TRUE(RunToEnd(taunt->EndRoutine()));
    EXPECT_FLOAT_EQ(1.0f, own->weight) << "ended between its steps, it lets go of what it still holds";
    EXPECT_FLOAT_EQ(1.0f, nearEntry->weight);
}
} // namespace
} // namespace Game
