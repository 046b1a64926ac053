#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/CollectByRoundRule.h"
#include "managed/game/state/CollectCountRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/DepthByHeight.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

using RuleList = pravix::List<pravix::Ref<ConditionRule>>;
using NameList = pravix::List<pravix::Ref<pravix::String>>;

// A board row of three cells with the crate "Crate01" (sprite "crate_01", 10 gauge points) on the middle
// one, started, in stage 0 of the HUD's entry, whose object names list it.
class Breakable : public testing::Test, public HudFixture
{
protected:
    Breakable()
    {
        board = New("Board")->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        for (int32_t x = 0; x < 3; x++)
        {
            GameObject* cellObject = New("Cell");
            cellObject->AddComponent<KiteSprite>();
            GridCell* cell = cellObject->AddComponent<GridCell>();
            cell->point = Vector2(static_cast<float>(x), 0);
            board->cells->Add(cell->point, cell);
        }
        GameObject* object = New("Crate01");
        object->AddComponent<KiteSprite>()->SetSpriteName(pravix::Str("crate_01"));
        resolver = object->AddComponent<ActionResolver>();
        resolver->maxHealth = 4;
        target = object->AddComponent<BreakableTarget>();
        target->sprite = object->GetComponent<KiteSprite>();
        target->gridPosition = Vector2(1, 0);
        target->gaugeReward = 10;
        rules = pravix::NewObject<RuleList>();
        entry->goalLists->Add(rules);
        names = pravix::NewObject<NameList>();
        names->Add(pravix::Str("Crate01"));
        entry->stringLists->Add(names);
        hub->stageIndex = 0;
        mover = New("Mover")->AddComponent<GridUnit>();
        mover->GetGameObject()->AddComponent<ActionResolver>();
        world.Step();
    }

    template <class Rule> Rule* AddRule(pravix::String* key)
    {
        Rule* rule = pravix::NewObject<Rule>();
        rule->key = key;
        rules->Add(rule);
        return rule;
    }
    CollectCountRule* Counting(const char* subject)
    {
        CollectCountRule* rule = AddRule<CollectCountRule>(CollectCountRule::KindName());
        rule->subject = pravix::Str(subject);
        rule->target = 1;
        return rule;
    }
    GridCell* TargetCell() { return board->cells->Get(Vector2(1, 0)); }
    int32_t PathLength() { return board->FindPath(mover, Vector2(0, 0), Vector2(2, 0))->Count(); }
    void Break() { hub->StartCoroutine(target->MakeTriggerRoutine()); }

    pravix::Ref<GridBoard> board;
    pravix::Ref<ActionResolver> resolver;
    pravix::Ref<BreakableTarget> target;
    pravix::Ref<RuleList> rules;
    pravix::Ref<NameList> names;
    pravix::Ref<GridUnit> mover;
};

TEST_F(Breakable, TheSetUpHoldsTheCellAsAnOpposingUnitAtFullHealth)
{
    EXPECT_EQ(GridCell::kOccupied, TargetCell()->kind);
    EXPECT_EQ(target->GetGameObject(), TargetCell()->occupant.Get());
    EXPECT_EQ(resolver.Get(), target->info.Get());
    EXPECT_EQ(4, resolver->health);
    EXPECT_EQ(1, resolver->group);
    DepthByHeight* depth = target->GetComponent<DepthByHeight>();
    ASSERT_NE(nullptr, depth);
    EXPECT_EQ(BreakableTarget::kBaseDepth, depth->baseDepth);
}

TEST_F(Breakable, BreakingPlaysTheBreakingFramesPaysTheGaugeAndFreesTheCellAfterTheWait)
{
    EXPECT_EQ(0, PathLength());
    Break();
    KiteSpriteAnimation* animation = target->GetComponent<KiteSpriteAnimation>();
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ("crate_break_", animation->GetNamePrefix()->ToUTF8());
    EXPECT_FALSE(animation->GetLoop());
    EXPECT_EQ(BreakableTarget::kFramesPerSecond, animation->GetFramesPerSecond());

    world.Step(Frames(1.1f));
    EXPECT_EQ(GridCell::kOccupied, TargetCell()->kind);
    EXPECT_EQ(0, PathLength()) << "the target still blocks";
    EXPECT_EQ(10, hub->carriedValue);
    world.Step(Frames(0.2f));
    EXPECT_EQ(GridCell::kFree, TargetCell()->kind);
    EXPECT_EQ(nullptr, TargetCell()->occupant.Get());
    EXPECT_EQ(2, PathLength());
    EXPECT_FALSE(target->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(0, names->Count());
}

TEST_F(Breakable, AHitThatBreaksItCountsADestroyedObjectAndEndsWithTheBreak)
{
    bool resolved = false;
    auto resolve = [&](ActionPayload* payload) -> pravix::Routine
    {
        co_yield hub->StartCoroutine(resolver->Run(payload, false, false, true).Get());
        resolved = true;
    };
    hub->StartCoroutine(resolve(pravix::New<ActionPayload>(9, mover.Get(), true, nullptr)).Get());
    EXPECT_EQ(0, resolver->health);
    EXPECT_EQ(1, hub->destroyedObjectCount);
    world.Step(Frames(1.1f));
    EXPECT_FALSE(resolved) << "the break is waited for";
    ASSERT_TRUE(world.StepUntil([&] { return resolved; }, Frames(0.3f)));
    EXPECT_FALSE(target->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(1, hub->destroyedObjectCount);
}

TEST_F(Breakable, OnlyTheTargetsOwnCountdownLeavesTheHubsList)
{
    GameObject* other = New("Other");
    other->AddComponent<CountdownMarker>();
    ASSERT_EQ(1, hub->countdownMarkers->Count()) << "a marker joins the list by itself";
    Break();
    EXPECT_EQ(1, hub->countdownMarkers->Count()) << "without a countdown of its own the list stays";
    target->GetGameObject()->AddComponent<CountdownMarker>();
    Break();
    EXPECT_EQ(1, hub->countdownMarkers->Count());
}

TEST_F(Breakable, BothCountingGoalsAndTheExactNameGoalHearOfItAndOtherKindsDoNot)
{
    CollectCountRule* first = Counting("CRATE");
    CollectCountRule* second = Counting("crate");
    CollectCountRule* elsewhere = Counting("barrel");
    CollectByRoundRule* exact = AddRule<CollectByRoundRule>(CollectByRoundRule::KindName());
    exact->subject = pravix::Str("Crate01");
    CollectCountRule* otherKind = AddRule<CollectCountRule>(pravix::Str("DefeatCount"));
    otherKind->subject = pravix::Str("crate");
    otherKind->target = 1;
    Break();
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(1, second->count);
    EXPECT_FALSE(elsewhere->IsCompleted());
    EXPECT_TRUE(exact->IsCompleted());
    EXPECT_FALSE(otherKind->IsCompleted());
    EXPECT_EQ(0, otherKind->count);
}

TEST_F(Breakable, AMissingStageListOrARuleOfTheWrongClassIsSkippedAndTheBreakGoesOn)
{
    ExpectLoggedLine("A goal of the collecting kind is of another class; skipped for Crate01");
    ExpectLoggedLine("No stage list for the breaking target Crate01");
    struct
    {
        const char* what;
        const char* logged;
    } const cases[] = {
        {"a rule of the counting kind that is no counting rule", "of another class; skipped for Crate01"},
        {"a stage past the entry's lists", "No stage list for the breaking target Crate01"},
    };
    AddRule<ConditionRule>(CollectCountRule::KindName());
    CollectCountRule* counting = Counting("crate");
    for (const auto& c : cases)
    {
        if (c.logged[0] == 'N')
            hub->stageIndex = 3;
        target->GetGameObject()->SetActive(true);
        target->SetUp();
        LogCapture log;
        Break();
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        world.Step(Frames(1.3f));
        EXPECT_FALSE(target->GetGameObject()->GetActiveSelf()) << c.what;
        EXPECT_EQ(GridCell::kFree, TargetCell()->kind) << c.what;
    }
    EXPECT_TRUE(counting->IsCompleted()) << "the rules after the wrong one still count";
}
} // namespace
} // namespace Game
