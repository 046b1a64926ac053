#include <initializer_list>

#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/tests/DuelTestSupport.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ScenePlayer.h"

namespace Game
{
namespace
{
using pravix::Str;

class DuelRulesTest : public DuelTest
{
protected:
    DuelScreen* duel = nullptr;

    DuelRulesTest()
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("Duel"));
        duel = holder->AddComponent<DuelScreen>();
        duel->opponent = pravix::NewObject<TessalyEngine::GameObject>(Str("Opponent"))->AddComponent<DuelOpponent>();
        duel->hitChanceTable = Table({0.5f, 0.5f});
        duel->damageFactorTable = Table({1.0f, 1.0f});
    }

    static pravix::Array<float>* Table(std::initializer_list<float> values)
    {
        auto* table = pravix::Array<float>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (float value : values)
            (*table)[i++] = value;
        return table;
    }

    DuelModifier* AddModifier(bool opponentSide, int32_t turns)
    {
        auto* modifier = pravix::NewObject<DuelModifier>();
        modifier->turnsLeft = turns;
        (opponentSide ? duel->opponentModifiers : duel->fighterModifiers)->Add(modifier);
        return modifier;
    }

    DuelAttack* AddSpecial(float weight, int32_t cooldownLeft)
    {
        auto* attack = pravix::NewObject<DuelAttack>();
        attack->chanceWeight = weight;
        duel->opponent->specialAttacks->Add(attack);
        duel->attackCooldowns->Add(cooldownLeft);
        return attack;
    }
};

TEST_F(DuelRulesTest, ComboTablesExtrapolateTheirLastStepPastTheirEnd)
{
    pravix::Array<float>* table = Table({0.2f, 0.4f, 0.5f, 0.8f});
    for (auto [combo, value] : {std::pair{0, 0.2f}, {3, 0.8f}, {4, 1.1f}, {5, 0.8f + 0.3f * 2}})
        EXPECT_FLOAT_EQ(value, DuelScreen::LookupByCombo(table, combo)) << combo;
}

TEST_F(DuelRulesTest, TheHitChanceStopsAtZeroWhileTheDamageFactorMayGoNegative)
{
    duel->hitChanceTable = Table({0.3f, 0.2f});
    duel->damageFactorTable = Table({0.3f, 0.2f});
    AddModifier(false, 3)->hitChance = -0.5f;
    AddModifier(false, 3)->damageFactor = -0.5f;
    duel->bonus->extra13 = 0.1f;
    EXPECT_FLOAT_EQ(0, duel->GetHitChance());
    EXPECT_FLOAT_EQ(-0.2f, duel->GetDamageFactor());
    duel->combo = 5;
    EXPECT_FLOAT_EQ(0.3f - 0.1f * 5 - 0.5f, duel->GetDamageFactor());
    EXPECT_FLOAT_EQ(0.2f, duel->GetClampedDamageFactor()) << "held at the last entry, without modifiers";
}

TEST_F(DuelRulesTest, TheFirstTwoHitsOfACombiGetTheirExtraChance)
{
    FighterPart* jab = NewPart("Jab");
    struct Case
    {
        int32_t combo;
        float hits;
        float misses;
    };
    for (const Case& c : {Case{0, 0.59f, 0.61f}, Case{1, 0.54f, 0.56f}, Case{2, 0.49f, 0.51f}, Case{3, 0.49f, 0.51f}})
    {
        duel->combo = c.combo;
        EXPECT_TRUE(duel->IsHit(c.hits, jab)) << c.combo;
        EXPECT_FALSE(duel->IsHit(c.misses, jab)) << c.combo;
    }
    jab->PercentValue = 0.2f;
    EXPECT_TRUE(duel->IsHit(0.69f, jab));
}

TEST_F(DuelRulesTest, AHealingPartHealsForEveryHitOfTheComboUpToTheMaxHp)
{
    FighterPart* mend = NewPart("Mend");
    mend->heal = 5;
    fighter->CurrentHp = 100;
    duel->combo = 2;
    EXPECT_EQ(15, duel->HealFromPart(mend));
    EXPECT_EQ(115, fighter->CurrentHp);
    mend->heal = 50000;
    duel->HealFromPart(mend);
    EXPECT_EQ(38000, fighter->CurrentHp);
}

TEST_F(DuelRulesTest, ArmourNeverTurnsAHitIntoHealingAndACharingOpponentTakesTheBonus)
{
    duel->opponent->armour = 30;
    EXPECT_EQ(0, duel->DamageToOpponent(20));
    EXPECT_EQ(70, duel->DamageToOpponent(100));
    duel->bonus->extra16 = 0.5f;
    duel->chargedAttackIndex = 0;
    EXPECT_EQ(120, duel->DamageToOpponent(100));
}

TEST_F(DuelRulesTest, TheGuardWindowsGradeTheTapAndScaleTheDefence)
{
    for (auto [t, factor] : {std::pair{0.585f, 2.0f}, {0.60f, 1.0f}, {0.70f, 0.5f}, {0.71f, 0.25f}, {1.0f, 0.25f}})
        EXPECT_FLOAT_EQ(factor, DuelScreen::GuardFactorAt(t)) << t;
    for (auto [factor, taken] : {std::pair{2.0f, 0}, {1.0f, 4}, {0.5f, 7}, {0.25f, 8}})
        EXPECT_EQ(taken, DuelScreen::DamageTaken(10, 6, factor)) << factor;
}

TEST_F(DuelRulesTest, TheRollChargesTheFirstReadySpecialAttackWhoseWeightUsesItUp)
{
    AddSpecial(0.3f, 0);
    AddSpecial(0.5f, 0);
    EXPECT_EQ(0, duel->PickChargedAttack(0.2f));
    EXPECT_EQ(1, duel->PickChargedAttack(0.6f));
    EXPECT_EQ(-1, duel->PickChargedAttack(0.9f)) << "weights below the roll";
    (*duel->attackCooldowns)[0] = 1;
    EXPECT_EQ(1, duel->PickChargedAttack(0.2f)) << "a cooling attack uses nothing of the roll";
    (*duel->attackCooldowns)[1] = 2;
    EXPECT_EQ(-1, duel->PickChargedAttack(0.0f)) << "all cooling";
}

TEST_F(DuelRulesTest, ModifierFieldsSumByNameAndAFieldThatIsNoNumberIsACastFailure)
{
    EXPECT_FLOAT_EQ(0, duel->SumModifierField(DuelText::DefenceField()));
    AddModifier(false, 2)->defence = 30;
    AddModifier(false, 2)->defence = -5;
    AddModifier(false, 2)->hitChance = 0.25f;
    AddModifier(true, 2)->defence = 100;
    EXPECT_FLOAT_EQ(25, duel->SumModifierField(DuelText::DefenceField()));
    EXPECT_FLOAT_EQ(100, duel->SumModifierField(DuelText::DefenceField(), true));
    EXPECT_FLOAT_EQ(0.25f, duel->SumModifierField(DuelText::HitChanceField()));
    for (pravix::String* name :
         {DuelText::HealPerTurnField(), DuelText::DamagePerTurnField(), DuelText::DamageFactorField()})
        EXPECT_FLOAT_EQ(0, duel->SumModifierField(name)) << name->ToUTF8();
    EXPECT_EQ(625, duel->GetFighterDefence());
    EXPECT_THROW(duel->SumModifierField(Str("effectName")), pravix::InvalidCastException*);
    EXPECT_THROW(duel->SumModifierField(Str("blocksNewEffects")), pravix::InvalidCastException*);
}

TEST_F(DuelRulesTest, ATickTakesATurnFromEveryModifierAndDropsTheSpentOnes)
{
    DuelModifier* lasting = AddModifier(false, DuelModifier::kPermanentTurns);
    AddModifier(false, 1);
    DuelModifier* two = AddModifier(true, 2);
    AddModifier(true, 0);
    duel->TickModifiers();
    ASSERT_EQ(1, duel->fighterModifiers->Count());
    EXPECT_EQ(DuelModifier::kPermanentTurns - 1, lasting->turnsLeft);
    ASSERT_EQ(1, duel->opponentModifiers->Count());
    EXPECT_EQ(two, (*duel->opponentModifiers)[0].Get());
}

TEST_F(DuelRulesTest, AShieldStopsTheAttacksFighterModifierButNotTheOpponentsOwn)
{
    auto* attack = pravix::NewObject<DuelAttack>();
    attack->modifierDuration = 2;
    attack->fighterDefence = -40;
    attack->fighterDetonates = 1;
    attack->opponentHealPerTurn = 9;
    attack->opponentEffectName = Str("glow");
    duel->AddAttackModifiers(attack);
    ASSERT_EQ(1, duel->fighterModifiers->Count());
    EXPECT_EQ(3, (*duel->fighterModifiers)[0]->turnsLeft);
    EXPECT_EQ(-40, (*duel->fighterModifiers)[0]->defence);
    EXPECT_EQ(1, (*duel->fighterModifiers)[0]->detonates);

    EXPECT_FALSE(DuelScreen::AnyBlocksNewEffects(nullptr));
    AddModifier(false, 1)->blocksNewEffects = true;
    ASSERT_TRUE(DuelScreen::AnyBlocksNewEffects(duel->fighterModifiers));
    duel->AddAttackModifiers(attack);
    EXPECT_EQ(2, duel->fighterModifiers->Count());
    ASSERT_EQ(2, duel->opponentModifiers->Count());
    EXPECT_EQ(9, (*duel->opponentModifiers)[1]->healPerTurn);
    EXPECT_EQ("glow", (*duel->opponentModifiers)[1]->effectName->ToUTF8());
}

TEST_F(DuelRulesTest, TheRandomCooldownOnlyLandsOnAFilledPartAfterTheBody)
{
    fighter->Attachments = pravix::NewObject<pravix::List<pravix::Ref<FighterPart>>>();
    FighterPart* body = NewPart("Torso");
    FighterPart* kick = NewPart("Kick");
    for (FighterPart* part : {body, body, static_cast<FighterPart*>(nullptr), static_cast<FighterPart*>(nullptr), kick,
                              static_cast<FighterPart*>(nullptr)})
        fighter->Attachments->Add(part);
    for (int32_t i = 0; i < 10; i++)
        duel->AddRandomPartCooldown(2);
    EXPECT_EQ(20, kick->cooldownLeft);
    EXPECT_EQ(0, body->cooldownLeft);
}

TEST_F(DuelRulesTest, ThePieceRecordsFollowThePhaseAndReplaceTheirOldSelves)
{
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("Pieces"));
    duel->opponent->pieces = holder->AddComponent<PhaseBonusSet>();
    auto* early = holder->AddComponent<PhaseBonusEntry>();
    early->valueD = 50;
    early->valueG = 7;
    early->inPhase1 = false;
    auto* late = holder->AddComponent<PhaseBonusEntry>();
    late->valueB = 0.25f;
    late->valueH = 3;
    late->inPhase0 = false;
    duel->opponent->pieces->bonusEntries->Add(early);
    duel->opponent->pieces->bonusEntries->Add(late);
    DuelModifier* own = AddModifier(false, 4);

    ScenePlayer::phase = 0;
    duel->RebuildPieceRecords();
    EXPECT_FLOAT_EQ(50, duel->SumModifierField(DuelText::DefenceField()));
    EXPECT_FLOAT_EQ(7, duel->SumModifierField(DuelText::HealPerTurnField(), true));
    ScenePlayer::phase = 1;
    duel->RebuildPieceRecords();
    ScenePlayer::phase = 0;
    ASSERT_EQ(2, duel->fighterModifiers->Count());
    EXPECT_EQ(own, (*duel->fighterModifiers)[0].Get());
    EXPECT_TRUE((*duel->fighterModifiers)[1]->showOnOpponent);
    EXPECT_FLOAT_EQ(0, duel->SumModifierField(DuelText::DefenceField()));
    EXPECT_FLOAT_EQ(0.25f, duel->SumModifierField(DuelText::HitChanceField()));
    ASSERT_EQ(1, duel->opponentModifiers->Count());
    EXPECT_EQ(3, (*duel->opponentModifiers)[0]->statH);
}

TEST_F(DuelRulesTest, TheOpponentsHpAndDamageScaleByTheStoredFactorsStoredAsOneWhenMissing)
{
    duel->opponent->baseHp = 1001;
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_EQ(1001, duel->GetOpponentMaxHp());
    EXPECT_TRUE(store->HasKey(DuelText::OpponentHpScaleKey()));
    EXPECT_FLOAT_EQ(1, DuelScreen::GetOpponentDamageScale());
    store->SetString(DuelText::OpponentHpScaleKey(), Str("0.5"));
    EXPECT_EQ(500, duel->GetOpponentMaxHp()) << "500.5 goes to the even 500";
}

TEST_F(DuelRulesTest, TheFighterHpNeverRisesPastItsMaxAndTheBaseHpMovesBoth)
{
    DuelScreen::SetFighterHp(50000);
    EXPECT_EQ(38000, DuelScreen::GetFighterHp());
    DuelScreen::SetFighterBaseHp(40000);
    EXPECT_EQ(40000, DuelScreen::GetFighterMaxHp());
    EXPECT_EQ(40000, DuelScreen::GetFighterHp());
}
} // namespace
} // namespace Game
