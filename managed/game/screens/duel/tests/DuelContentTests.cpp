#include <gtest/gtest.h>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Resources.h"
#include "managed/game/screens/duel/tests/DuelStage.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The fixture's opponent and item are authored as the sample's are: nested records in a prefab.
TEST_F(DuelStageTest, APrefabCarriesTheOpponentsAttacksAndAnItemsStatsAndAnUnnamedCounterAttackIsNone)
{
    duel->deferredBehaviourA->SetEnabled(false);
    duel->Setup(Str("Brawler"));
    DuelOpponent* brawler = duel->opponent;
    EXPECT_EQ(250, brawler->defaultAttack->baseDamage);
    EXPECT_EQ("swing", brawler->defaultAttack->animationSuffix->ToUTF8());
    ASSERT_EQ(1, brawler->specialAttacks->Count());
    EXPECT_EQ("charge", (*brawler->specialAttacks)[0]->chargeAnimation->ToUTF8());
    EXPECT_EQ(1, duel->attackCooldowns->Count());
    ASSERT_NE(nullptr, brawler->counterAttack.Get()) << "a prefab reads every nested record back";
    EXPECT_FALSE(brawler->HasCounterAttack());
    duel->RefreshStatusLabels();
    EXPECT_EQ("", duel->opponentStatusLabel->GetText()->ToUTF8()) << "no counter-attack to name";

    auto* core = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(Str("Duel/Tests/Core")));
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(core));
    StatBlock* stats = core->GetComponent<FighterItem>()->GetTotalStats();
    EXPECT_EQ(1400, stats->pointsC);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(stats->attachedPrefab.Get()));
    EXPECT_EQ("Guard", stats->attachedPrefab->GetGameObject()->GetName()->ToUTF8());
}

TEST_F(DuelStageTest, AMissAgainstANamedCounterAttackIsStruckBackAndAgainstAnUnnamedOneEndsTheTurn)
{
    const struct
    {
        const char* name;
        bool struckBack;
    } cases[] = {{"", false}, {"Backhand", true}};
    for (const auto& c : cases)
    {
        auto* counter = pravix::NewObject<DuelAttack>();
        counter->name = Str(c.name);
        counter->baseDamage = 5000;
        counter->sound = Str("DuelSwing");
        duel->opponent->counterAttack = counter;
        duel->hitChanceTable = Table(-5);
        fighter->CurrentHp = fighter->GetMaxHp();
        Start(duel->FighterTurn());
        ASSERT_TRUE(StepToChoice(50)) << c.name;
        duel->SelectPart(0);
        ASSERT_TRUE(StepToChoice(1500)) << c.name;
        // The counter-attack's 5000 less the fighter's 600 defence; the default attack's 100 never gets through.
        EXPECT_EQ(fighter->GetMaxHp() - (c.struckBack ? 4400 : 0), fighter->CurrentHp) << c.name;
        duel->StopAllCoroutines();
    }
}

TEST_F(DuelStageTest, TheRestPoseIsTheIdleAnimationNotEveryFrameOfTheBody)
{
    auto* atlas = Object("Body Atlas", root)->AddComponent<KiteAtlas>();
    for (const char* frame : {"fighter_00_idle-idle_01", "fighter_00_idle-idle_02", "fighter_00_punchA-punchA_01"})
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = Str(frame);
        atlas->spriteList->Add(data);
    }
    (*duel->fighterSprites)[0]->SetAtlas(atlas);
    duel->PlayFighterAnimation(pravix::String::Empty(), true);
    EXPECT_EQ(2, duel->fighterAnimation->GetFrameCount());
    duel->PlayFighterAnimation(DuelText::PunchAnimationEven(), false);
    EXPECT_EQ(1, duel->fighterAnimation->GetFrameCount());
}

TEST_F(DuelTest, ADuelWithoutAFighterHasTheProfileMakeOneAndWaitsForItsOwnStart)
{
    TessalyEngine::Object::Destroy(fighter->GetGameObject());
    profile->fighter = nullptr;
    Catalogue({NewItem("PlainCrown", 0), NewItem("PlainGloves", 1), NewItem("PlainCore", 2), NewItem("PlainBoots", 3),
               NewItem("PlainCharm", 4)});
    world.Step(1);
    pravix::NewObject<GameObject>(Str("Duel"))->AddComponent<DuelScreen>();
    world.Step(2);
    Fighter* made = profile->fighter;
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(made));
    EXPECT_EQ(profile->GetTransform(), made->GetTransform()->GetParent());
    ASSERT_NE(nullptr, made->Attachments.Get()) << "its start built the body's parts";
    EXPECT_EQ("Jab", (*made->Attachments)[0]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ("Kick", (*made->Attachments)[1]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(5, made->Equipment->Count()) << "its start wore the default items";
    profile->CreateFighter();
    EXPECT_EQ(made, profile->fighter.Get()) << "one fighter, kept";
}
} // namespace
} // namespace Game
