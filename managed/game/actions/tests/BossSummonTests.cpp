#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "managed/game/actions/BossScatterSummonAction.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/ShockwaveSummonAction.h"
#include "managed/game/actions/SummonMinionsAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/TransformAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::Vector2;

// A boss ('@', made side 1) with its anchors at (0, 0) and (6, 0), minions M and N of its side, party units a
// (on the shockwave's target cell) and b; every listed unit is the fixture's "Grunt".
class BossSummons : public StrikeFamily
{
protected:
    BossSummons() : StrikeFamily({"@......", ".MN....", "...a...", "....b..", "......."})
    {
        PrepareBossSummons(*this, {"summon_pose", "shockwave", "transform"});
        GameContentLists* lists = GameContentLists::Instance();
        lists->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        lists->markedUnits->Add(owner);
        Info("Owner")->group = 1;
        boss = owner->GetGameObject()->AddComponent<BossState>();
        boss->anchorPoints = pravix::Array<Vector2>::New(2);
        (*boss->anchorPoints)[0] = Vector2(0, 0);
        (*boss->anchorPoints)[1] = Vector2(6, 0);
        for (const char* name : {"M", "N"})
            Unit(name)->GetGameObject()->AddComponent<MinionMarker>();
        ai = owner->GetGameObject()->AddComponent<UnitAI>();
        ai->summonOptions = pravix::Array<bool>::New(2);
    }
    ~BossSummons() override { GameContentLists::Instance()->markedUnits = nullptr; }
    void TearDown() override { ExpectConsistentBoard(*this); }

    SummonMinionsAction* Summoner()
    {
        SummonMinionsAction* summoner = Use<SummonMinionsAction>(3, 2);
        summoner->spawnPoints = pravix::Array<Vector2>::From({Vector2(5, 0), Vector2(5, 2)});
        summoner->minionPool->Add(30);
        return summoner;
    }
    static size_t Count(const Lines& lines, const std::string& text)
    {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    BossState* boss = nullptr;
    UnitAI* ai = nullptr;
};

TEST_F(BossSummons, EachSummoningCallsOneMoreAndTheCapHoldsWhileTheCountGrows)
{
    SummonMinionsAction* summoner = Summoner();
    Lines lines = Transcript(summoner);
    EXPECT_TRUE(Has(lines, "minions 2"));
    EXPECT_EQ(2u, Count(lines, "summon 30 at"));
    boss->summonCount = 2;
    (*ai->summonOptions)[0] = (*ai->summonOptions)[1] = true;
    summoner->bonusMinionA = 31;
    summoner->bonusMinionB = 32;
    lines = Transcript(summoner);
    // Third summoning: 2 + 2, and one more for each option.
    EXPECT_TRUE(Has(lines, "minions 6"));
    EXPECT_EQ(6u, Count(lines, "summon 3"));

    summoner->maxMinions = 2;
    lines = Transcript(summoner);
    EXPECT_EQ(0u, Count(lines, "summon 3"));
    EXPECT_EQ(0u, Count(lines, "sound minion_summon"));
    EXPECT_TRUE(Has(lines, "sound summon_cry"));
    EXPECT_EQ(4, boss->summonCount);
}

TEST_F(BossSummons, TheShockwaveSparesItsCentreThenWavesMovesAndSummons)
{
    Summoner();
    owner->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    owner->actions->Add(owner->GetGameObject()->GetComponent<SummonMinionsAction>());
    ShockwaveSummonAction* shockwave = Use<ShockwaveSummonAction>(3, 2);
    shockwave->waveUnits = pravix::Array<int32_t>::From({40, 41});
    const Lines lines = Transcript(shockwave, 5000);
    Settle();
    EXPECT_EQ(50, Info("a")->health);
    EXPECT_LT(Info("b")->health, 50);
    EXPECT_EQ(1u, Count(lines, "summon 40 at"));
    EXPECT_EQ(1u, Count(lines, "summon 41 at"));
    EXPECT_EQ(1, boss->anchorIndex);
    EXPECT_EQ(6, owner->cellX);
    EXPECT_EQ(0, owner->cellY);
    EXPECT_EQ(2u, Count(lines, "summon 30 at"));
}

TEST_F(BossSummons, TheSecondFormTakesTheBossesCellAndTurnAndTheMinionsGo)
{
    boss->anchorIndex = 1;
    // The boss's own turn; the minions after it.
    hub->activeIndex = 0;
    GridUnit* a = Unit("a");
    const Lines lines = Transcript(Use<TransformAction>(0, 0), 5000);
    Settle();
    // No move at anchor 1; M and N dismissed; the form where the boss stood, at the turn.
    EXPECT_EQ(nullptr, Unit("M"));
    EXPECT_EQ(nullptr, Unit("N"));
    EXPECT_EQ(nullptr, Unit("Owner"));
    ASSERT_EQ(3, hub->units->Count());
    GridUnit* form = (*hub->units)[0];
    EXPECT_EQ("Grunt", form->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(TransformAction::kSecondForm, form->contentIndex);
    EXPECT_EQ(0, form->cellX);
    EXPECT_EQ(0, form->cellY);
    EXPECT_TRUE(form->acted && form->moved && form->done);
    // Minions dismissed after the turn leave it where it was.
    EXPECT_EQ(0, hub->activeIndex);
    EXPECT_EQ(a, (*hub->units)[1]);
    for (int32_t i = 0; i < hub->units->Count(); i++)
    {
        FormChangeEffect* effect = (*hub->units)[i]->GetGameObject()->GetComponent<FormChangeEffect>();
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(0.3f, effect->factor);
        EXPECT_FALSE(effect->countsDown);
        EXPECT_EQ(0, effect->tickPhase);
    }
    EXPECT_TRUE(Has(lines, "dismiss M"));
}

// A hit by a minion waits for the minion's reaction to it; the change of form dismisses the minion, its
// reaction gives its count back as it goes, and the resolution goes on at once instead of at the bound.
TEST_F(BossSummons, AResolutionWaitingOnADismissedMinionGoesOn)
{
    boss->anchorIndex = 1;
    GridUnit* minion = Unit("M");
    ReactionProbe* probe = minion->GetGameObject()->AddComponent<ReactionProbe>();
    probe->Listen();
    probe->reactions = 1;
    probe->reactionFrames = 5000;
    GridUnit* struck = Unit("b");
    bool resolved = false;
    auto resolve = [](ActionResolver* target, GridUnit* source, bool* flag) -> pravix::Routine
    {
        co_yield target->Run(pravix::New<ActionPayload>(3, source, false, nullptr), false, false, true);
        *flag = true;
    };
    struck->StartCoroutine(resolve(struck->GetInfo(), minion, &resolved).Get());
    world.Step(2);
    ASSERT_FALSE(resolved) << "waiting on the minion's reaction";
    const int32_t start = world.FramesRun();
    Transcript(Use<TransformAction>(0, 0), 5000);
    ASSERT_TRUE(world.StepUntil([&] { return resolved; }, 10));
    EXPECT_LT(world.FramesRun() - start, ActionResolver::kReactionWaitFrames);
    Settle();
}

TEST_F(BossSummons, AtItsFirstAnchorTheBossMovesToTheOtherBeforeTransforming)
{
    Transcript(Use<TransformAction>(0, 0), 5000);
    Settle();
    GridUnit* form = (*hub->units)[0];
    EXPECT_EQ(6, form->cellX);
    EXPECT_EQ(0, form->cellY);
}

// The first point is drawn again only while the layout holds it among both its cells' points and its special
// points: with the special points on even columns only, the point taken lies on an odd one; the second point
// is taken as drawn. A layout holding every point in both gives up at the bound and still summons twice.
TEST_F(BossSummons, TheScatterRedrawsOnlyAPointBothListsHoldAndStopsAtTheBound)
{
    auto* layout = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
    board->currentLayout = layout;
    for (int32_t x = -15; x <= 15; x++)
        for (int32_t y = -15; y <= 15; y++)
        {
            const Vector2 point(static_cast<float>(x), static_cast<float>(y));
            layout->positions->Add(point);
            if (x % 2 == 0)
                layout->specialPoints->Add(point);
        }
    const auto scattered = [](const Lines& lines)
    {
        std::vector<std::pair<int, int>> points;
        for (const std::string& line : lines)
            if (const size_t at = line.find("scatter at "); at != std::string::npos)
            {
                const std::string xy = line.substr(at + 11);
                points.push_back({std::stoi(xy), std::stoi(xy.substr(xy.find(',') + 1))});
            }
        return points;
    };
    for (int32_t round = 0; round < 5; round++)
    {
        const Lines lines = Transcript(Use<BossScatterSummonAction>(0, 0), 3000);
        const auto points = scattered(lines);
        ASSERT_EQ(2u, points.size());
        EXPECT_NE(0, points[0].first % 2) << "a point both lists hold is drawn again";
        EXPECT_EQ(2u, Count(lines, "summon 67 at"));
        Settle();
    }
    layout->specialPoints->Clear();
    for (int32_t i = 0; i < layout->positions->Count(); i++)
        layout->specialPoints->Add((*layout->positions)[i]);
    const Lines lines = Transcript(Use<BossScatterSummonAction>(0, 0), 3000);
    EXPECT_EQ(2u, scattered(lines).size());
    EXPECT_EQ(2u, Count(lines, "summon 67 at"));
    board->currentLayout = nullptr;
}
} // namespace
} // namespace Game
