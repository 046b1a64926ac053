#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Runtime/Testing/LoggedLineCheck.h"

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/screens/duel/DuelSceneExit.h"
#include "managed/game/screens/duel/tests/DuelStage.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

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
    special->sound = pravix::Str("DuelSwing");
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
    counter->name = pravix::Str("Backhand");
    counter->sound = pravix::Str("DuelSwing");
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

namespace Game
{
namespace
{
class DuelGuardTest : public DuelStageTest
{
protected:
    float CursorProgress() { return (duel->guardCursor->GetTransform()->GetLocalPosition().x + 48) / 96; }

    // Plays the guard game with a tap on the frame the cursor reaches the progress, or none for a negative one.
    float GuardWithTapAt(float progress)
    {
        Start(duel->GuardGame());
        if (progress >= 0)
        {
            const float before = progress - 1.0f / GameTestWorld::kFramesPerSecond - 0.001f;
            EXPECT_TRUE(world.StepUntil(
                [&] { return duel->guardMarker->GetGameObject()->GetActiveSelf() && CursorProgress() >= before; },
                200));
            GameTestWorld::SetMouseButton(0, true);
            world.Step(1);
            GameTestWorld::SetMouseButton(0, false);
        }
        EXPECT_TRUE(world.StepUntil([&] { return !duel->guardPanel->GetActiveSelf(); }, 300));
        return duel->guardFactor;
    }
};

TEST_F(DuelGuardTest, ATapGradesTheGuardByHowNearTheCursorIsToTheCentre)
{
    for (auto [progress, factor] :
         {std::pair{0.58f, 2.0f}, {0.60f, 1.0f}, {0.70f, 0.5f}, {0.72f, 0.25f}, {-1.0f, 0.25f}})
    {
        EXPECT_FLOAT_EQ(factor, GuardWithTapAt(progress)) << progress;
        EXPECT_EQ(0, duel->combo);
    }
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(DuelStageTest, TheCameraZoomsWithTheComboAndHoldsFromTwelveOn)
{
    for (auto [combo, size] : {std::pair{0, 0.74f}, {4, 0.6f}, {12, 0.32f}, {20, 0.32f}})
    {
        duel->combo = combo;
        world.Step(40);
        EXPECT_NEAR(size, duel->battleCamera->GetOrthographicSize(), 1e-4f) << combo;
        EXPECT_EQ(combo > 0, duel->comboBadge->GetActiveSelf()) << combo;
    }
    duel->combo = 0;
    world.Step(2);
    EXPECT_EQ("100%", duel->hitChanceLabel->GetText()->ToUTF8());
    EXPECT_EQ("x1.00", duel->damageFactorLabel->GetText()->ToUTF8());
}

TEST_F(DuelStageTest, PiecesFollowTheBodysFrameWhereTheFighterWearsAnItem)
{
    FighterItem* boots = NewItem("Boots", 3);
    boots->pieceSet = pravix::Str("07");
    fighter->Equip(boots);
    (*duel->fighterSprites)[1]->SetSpriteName(pravix::Str("kept"));
    duel->overlaySuffix = pravix::Str("flash");
    (*duel->fighterSprites)[0]->SetSpriteName(pravix::Str("body-punch_03"));
    duel->SyncPieceSprites();
    EXPECT_EQ("kept", (*duel->fighterSprites)[1]->GetSpriteName()->ToUTF8()) << "no item in slot 1";
    EXPECT_EQ("boots_07-punch_03", (*duel->fighterSprites)[3]->GetSpriteName()->ToUTF8());
    EXPECT_EQ("overlay_flash_03", (*duel->fighterSprites)[5]->GetSpriteName()->ToUTF8());
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(DuelStageTest, TheSameSeedAndTapsPlayTheSameDuelAndReportTheSameResult)
{
    std::vector<std::pair<int32_t, int32_t>> logs[2];
    std::string results[2];
    for (int32_t run = 0; run < 2; run++)
    {
        if (run == 1)
            BuildDuel();
        duel->opponentPhases = 1;
        duel->opponent->baseHp = duel->opponentHp = 400;
        duel->hitChanceTable = Table(0.5f);
        jab->MinFactor = 0.01f;
        jab->MaxFactor = 0.05f;
        GameTestWorld::ReseedRandom();
        RecordedAnalyticsEvents().clear();
        logs[run] = PlayJabsToTheEnd();
        ASSERT_EQ(nullptr, world.Find("Duel")) << run;
        ASSERT_FALSE(RecordedAnalyticsEvents().empty()) << run;
        results[run] = RecordedAnalyticsEvents().back().Line();
        EXPECT_EQ(0u, results[run].find("battleResult:")) << run;
    }
    EXPECT_GT(logs[0].size(), 2u);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(std::string::npos, results[0].find("won=true")) << results[0];
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(DuelStageTest, SetupWithoutSuchAnOpponentTakesTheDefaultOneAndTheIntroHandsTheTurnToTheFighter)
{
    LogCapture log;
    duel->deferredBehaviourA->SetEnabled(false);
    ExpectLoggedLine("DuelScreen: no opponent named Nobody");
    duel->Setup(pravix::Str("Nobody"));
    EXPECT_EQ(1, log.Count("DuelScreen: no opponent named Nobody"));
    EXPECT_EQ("Brawler", duel->opponent->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(500, duel->opponentHp);
    EXPECT_EQ(fighter->GetMaxHp(), fighter->CurrentHp);
    EXPECT_EQ(1, duel->turnNumber);
    EXPECT_EQ(1, duel->fighterModifiers->Count());
    EXPECT_EQ(1, duel->opponentModifiers->Count());
    EXPECT_FALSE((*duel->partButtons)[2]->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf())
        << "no part there";
    EXPECT_TRUE((*duel->backgrounds)[1]->GetActiveSelf()) << "no stage controller";
    EXPECT_FALSE((*duel->backgrounds)[0]->GetActiveSelf());
    HoverTooltip* info =
        (*duel->partButtons)[0]->GetTransform()->GetParent()->GetGameObject()->GetComponent<HoverTooltip>();
    EXPECT_EQ("Jab", info->title->ToUTF8());
    EXPECT_TRUE(duel->secondWindBanner->GetActiveSelf() == false);

    ASSERT_TRUE(StepToChoice(300));
    EXPECT_TRUE(duel->deferredBehaviourA->GetEnabled());
    EXPECT_TRUE(duel->introObjectA->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(0, duel->combo);

    duel->ShowBackground(3);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_FALSE((*duel->backgrounds)[i]->GetActiveSelf()) << i;
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(DuelStageTest, TheVictorysThirtyExplosionsFallInVolumeFromOneToTheNextAndTheTenthHalfFades)
{
    TweenEngine::CreateScreenFader();
    duel->opponentPhases = 1;
    duel->opponentHp = 10;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    duel->SelectPart(0);
    std::vector<TessalyEngine::AudioSource*> seen;
    std::vector<float> volumes;
    size_t explosionsAtFade = 0;
    const float scale = GameAudio::GetEffectVolume();
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            auto* sources = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioSource>();
            for (int32_t i = 0; i < sources->Length(); i++)
            {
                TessalyEngine::AudioSource* source = (*sources)[i];
                if (source->GetGameObject()->GetName()->ToUTF8() == "DuelExplosion" &&
                    std::find(seen.begin(), seen.end(), source) == seen.end())
                {
                    seen.push_back(source);
                    volumes.push_back(source->GetVolume() / scale);
                }
            }
            // The half fade is the fader's tween toward an amount of 0.5.
            TessalyEngine::GameObject* fader = TweenEngine::GetScreenFader();
            if (explosionsAtFade == 0 && TessalyEngine::Object::IsAlive(fader))
            {
                auto* tweens = fader->GetComponents(TessalyEngine::Object::RuntimeTypeOf<TweenEngine>());
                for (int32_t i = 0; i < tweens->Length(); i++)
                {
                    pravix::Object* amount =
                        static_cast<TweenEngine*>((*tweens)[i].Get())->args->GetItem(TweenText::Amount());
                    if (amount != nullptr && pravix::Unbox<float>(amount) == 0.5f)
                        explosionsAtFade = seen.size();
                }
            }
            return world.Find("Duel") == nullptr;
        },
        1000));
    ASSERT_EQ(30u, volumes.size());
    EXPECT_EQ(10u, explosionsAtFade) << "the half fade begins with the tenth explosion";
    for (size_t i = 0; i < volumes.size(); i++)
        EXPECT_NEAR(0.48f - 0.01f * static_cast<float>(i), volumes[i], 1e-5f) << i;
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// The duel's scene waits on the duel for as long as its player takes, and leaves for the menu once the duel
// ends or once its routines have stopped without ending it.
class DuelSceneExitTest : public DuelStageTest
{
protected:
    DuelSceneExit* exit = nullptr;

    DuelSceneExitTest()
    {
        SceneLoader::targetScene = nullptr;
        exit = Object("Duel Exit", root)->AddComponent<DuelSceneExit>();
        exit->duel = duel;
    }
    ~DuelSceneExitTest() override { SceneLoader::targetScene = nullptr; }

    static std::string Target()
    {
        return SceneLoader::targetScene.Get() != nullptr ? SceneLoader::targetScene->ToUTF8() : "";
    }
};

TEST_F(DuelSceneExitTest, AWonDuelLeavesOnceItsObjectIsGone)
{
    LogCapture log;
    duel->opponentPhases = 1;
    duel->opponentHp = 10;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    world.Step(900);
    EXPECT_EQ(Target(), "") << "a player who takes their time is waited for";
    duel->SelectPart(0);
    ASSERT_TRUE(world.StepUntil([] { return !Target().empty(); }, 1000));
    EXPECT_EQ(Target(), "Menu");
    EXPECT_EQ(log.Count(DuelSceneExit::WonText()->ToUTF8()), 1);
    EXPECT_EQ(log.Count(DuelSceneExit::StoppedText()->ToUTF8()), 0);
}

TEST_F(DuelSceneExitTest, ADuelWhoseRoutineFailedIsLeftWithAWarning)
{
    LogCapture log;
    Start(duel->FighterTurn());
    ASSERT_TRUE(StepToChoice(50));
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    // No part behind the button: the turn's routine fails, and nothing else would ever end the duel.
    duel->selectedPart = 3;
    ASSERT_TRUE(world.StepUntil([] { return !Target().empty(); }, 5));
    EXPECT_EQ(Target(), "Menu");
    EXPECT_NE(world.Find("Duel"), nullptr);
    EXPECT_EQ(log.Count(DuelSceneExit::StoppedText()->ToUTF8()), 1);
    EXPECT_EQ(log.Count(DuelSceneExit::WonText()->ToUTF8()), 0);
}
} // namespace
} // namespace Game
