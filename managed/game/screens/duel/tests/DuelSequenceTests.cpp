#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/screens/ScenePlayer.h"
#include "managed/game/screens/duel/tests/DuelStage.h"

namespace Game
{
namespace
{
TEST_F(DuelStageTest, AMultiHitPartStrikesThreeTimesOnOneChoice)
{
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(1);
    ASSERT_TRUE(StepToChoice(600));
    EXPECT_EQ(3, duel->combo);
    EXPECT_EQ(100000 - 3 * 36, duel->opponentHp);
    EXPECT_EQ(fighter->GetMaxHp(), fighter->CurrentHp) << "the opponent had no turn";
}

TEST_F(DuelStageTest, ACoolingPartIsRefusedAndTheTurnKeepsWaiting)
{
    jab->cooldownLength = 2;
    jab->cooldownLeft = 1;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(0);
    EXPECT_EQ(-1, duel->selectedPart);
    world.Step(5);
    EXPECT_TRUE(IsWaitingForChoice());
}

TEST_F(DuelStageTest, BreakingAPhaseOnTheFirstTurnReportsItAndTheFighterMovesAgain)
{
    LogCapture log;
    duel->opponentHp = 10;
    ScenePlayer::phase = 0;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(0);
    ASSERT_TRUE(StepToChoice(800));
    EXPECT_EQ(1, ScenePlayer::phase);
    ScenePlayer::phase = 0;
    EXPECT_EQ(2, duel->opponentPhases);
    EXPECT_EQ(100000, duel->opponentHp);
    EXPECT_EQ(0, duel->combo);
    EXPECT_EQ(fighter->GetMaxHp(), fighter->CurrentHp) << "no opponent turn came between";
    world.Step(3);
    EXPECT_EQ(1, log.Count("AchievementReporter: reported"));
}

TEST_F(DuelStageTest, ThreeBasicAttacksWhileNothingIsChargedThenTheChargedSpecialAlone)
{
    auto* special = pravix::NewObject<DuelAttack>();
    special->baseDamage = 5000;
    special->chanceWeight = 1;
    special->cooldown = 3;
    duel->opponent->specialAttacks->Add(special);
    duel->attackCooldowns->Add(0);
    jab->MinFactor = jab->MaxFactor = 0;
    const int32_t full = fighter->GetMaxHp();

    Start(duel->OpponentTurn());
    ASSERT_TRUE(StepToChoice(1000));
    EXPECT_EQ(38000, full);
    // No tap: each guard is a miss and the defence of the turn (0) counts a quarter.
    EXPECT_EQ(full - 3 * 100, fighter->CurrentHp);
    EXPECT_EQ(0, duel->chargedAttackIndex);
    EXPECT_FLOAT_EQ(0.25f, duel->guardFactor);

    duel->SelectPart(0);
    ASSERT_TRUE(StepToChoice(1000));
    // The jab's turn set the fighter's defence (600), of which a missed guard keeps a quarter.
    EXPECT_EQ(full - 3 * 100 - (5000 - 150), fighter->CurrentHp);
    EXPECT_EQ(-1, duel->chargedAttackIndex);
    EXPECT_EQ(3, (*duel->attackCooldowns)[0]);
}

TEST_F(DuelStageTest, AnAttackScaledBelowOneSkipsTheGuardGame)
{
    duel->opponent->defaultAttack->baseDamage = 0;
    duel->guardFactor = 2;
    Start(duel->OpponentAttack(duel->opponent->defaultAttack, true));
    world.Step(30);
    EXPECT_FLOAT_EQ(2, duel->guardFactor) << "the factor of the attack before";
    EXPECT_FALSE(duel->guardPanel->GetActiveSelf() && duel->combo == 1);
    EXPECT_EQ(fighter->GetMaxHp(), fighter->CurrentHp);
}

TEST_F(DuelStageTest, TheFirstDefeatIsTheSecondWindAlsoAfterACounterAttack)
{
    auto* counter = pravix::NewObject<DuelAttack>();
    counter->baseDamage = 999999;
    duel->opponent->counterAttack = counter;
    duel->hitChanceTable = Table(-5);
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(0);
    ASSERT_TRUE(StepToChoice(1500));
    EXPECT_TRUE(duel->secondWindUsed);
    EXPECT_FALSE(duel->fighterDown);
    EXPECT_EQ(fighter->GetMaxHp(), fighter->CurrentHp);
    EXPECT_FLOAT_EQ(0.2f, duel->fighterBarSpeed);

    duel->SelectPart(0);
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("Duel") == nullptr; }, 1500))
        << "the second defeat ends the duel";
}

TEST_F(DuelStageTest, InTheScriptedDuelThePowerUpRefillsOverTwelveSecondsAndNoPartEndsTheTurn)
{
    duel->scriptedDuel = true;
    jab->finisher = true;
    jab->cooldownLeft = 4;
    fighter->CurrentHp = 0;
    Start(duel->SecondWind());
    world.Step(GameTestWorld::kFramesPerSecond * 9);
    const int32_t midway = fighter->CurrentHp;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, fighter->GetMaxHp()) << "the second wind gives nothing at once";
    ASSERT_TRUE(StepToChoice(GameTestWorld::kFramesPerSecond * 10));
    EXPECT_GE(fighter->CurrentHp, 38000);
    EXPECT_FALSE(jab->finisher);
    EXPECT_EQ(0, jab->cooldownLeft);
    EXPECT_FLOAT_EQ(1.0f, (*duel->damageFactorTable)[0]);
    EXPECT_EQ(6, duel->damageFactorTable->Length());
}

TEST_F(DuelStageTest, TheLastPhaseFallingEndsTheDuelByDestroyingItsObject)
{
    duel->opponentPhases = 1;
    duel->opponentHp = 10;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(0);
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("Duel") == nullptr; }, 1000));
}
} // namespace
} // namespace Game
