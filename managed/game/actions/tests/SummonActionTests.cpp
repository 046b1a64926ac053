#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AmbushSummonAction.h"
#include "managed/game/actions/CallPackAction.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/FarBlinkSummonAction.h"
#include "managed/game/actions/FixedQuakeSummonAction.h"
#include "managed/game/actions/FlankSummonAction.h"
#include "managed/game/actions/HordeSummonAction.h"
#include "managed/game/actions/MinionCallAction.h"
#include "managed/game/actions/MixedSquadSummonAction.h"
#include "managed/game/actions/PairSummonAction.h"
#include "managed/game/actions/QuakeSummonAction.h"
#include "managed/game/actions/QuakeSummonListAction.h"
#include "managed/game/actions/QuakeSwarmAction.h"
#include "managed/game/actions/ReinforcementCallAction.h"
#include "managed/game/actions/RowSummonAction.h"
#include "managed/game/actions/ScatterSummonAction.h"
#include "managed/game/actions/SquadSummonAction.h"
#include "managed/game/actions/StompSummonAction.h"
#include "managed/game/actions/SummonBlinkAction.h"
#include "managed/game/actions/SummonPackAction.h"
#include "managed/game/actions/SummonPairAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/WidePairSummonAction.h"
#include "managed/game/actions/WideSummonAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using Point = std::pair<int, int>;
using TessalyEngine::Vector2;

// Every entry of the summon list is the fixture's "Grunt" but entry 67, its "Imp_minion"; the units stand
// under the fixture's unit holder.
class Summons : public StrikeFamily
{
protected:
    explicit Summons(std::vector<std::string> rows) : StrikeFamily(std::move(rows))
    {
        AddBossPoses(atlas);
        AddPoseFrames(atlas, {"quake_cast", "focus", "stomp", "rally", "attack_c", "summon_pose", "wind_up"});
        hub->markerTransform = holder->GetTransform();
        GameContentLists* lists = GameContentLists::Instance();
        lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        for (int32_t i = 0; i < 120; i++)
            lists->unitNames->Add(pravix::Str(i == StompSummonAction::kMinionIndex ? "Imp_minion" : "Grunt"));
        listedBefore = hub->units->Count();
    }
    void TearDown() override { ExpectConsistentBoard(*this); }

    // The units the use brought, in the unit list's order.
    std::vector<GridUnit*> Summoned()
    {
        std::vector<GridUnit*> found;
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            const std::string name = (*hub->units)[i]->GetGameObject()->GetName()->ToUTF8();
            if (name == "Grunt" || name == "Imp_minion")
                found.push_back((*hub->units)[i]);
        }
        return found;
    }
    // The noted lines that begin (after their frame) with the text, that text cut off.
    static Lines After(const Lines& lines, const std::string& text)
    {
        Lines found;
        for (const std::string& line : lines)
        {
            const size_t at = line.find(' ');
            if (line.compare(at + 1, text.size(), text) == 0)
                found.push_back(line.substr(at + 1 + text.size()));
        }
        return found;
    }
    static std::vector<Point> Points(const Lines& lines)
    {
        std::vector<Point> points;
        for (const std::string& text : After(lines, "point "))
        {
            Point p;
            char comma;
            std::istringstream(text) >> p.first >> comma >> p.second;
            points.push_back(p);
        }
        return points;
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }
    // The lines without their frames.
    static Lines Steps(const Lines& lines)
    {
        Lines steps;
        for (const std::string& line : lines)
            steps.push_back(line.substr(line.find(' ') + 1));
        return steps;
    }
    // Side-1 units named as the marked minions.
    void MarkMinions(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Unit(name)->GetGameObject()->SetName(pravix::Str((std::string(name) + "_minion").c_str()));
    }

    int32_t listedBefore = 0;
};

class OpenField : public Summons
{
protected:
    OpenField()
        : Summons({"...............", "...............", "...............", ".......@.......", "...............",
                   "...............", "..............."})
    {
    }
};

TEST_F(OpenField, ACloseSummonPutsFourUnitsOnDistinctFreeCellsAtTheTurnAndSpendsThem)
{
    hub->activeIndex = 0;
    const Lines lines = Transcript(Use<CloseSummonAction>(7, 3));
    const std::vector<GridUnit*> summoned = Summoned();
    ASSERT_EQ(4u, summoned.size());
    EXPECT_EQ(4, hub->insertedUnits);
    // Each is inserted at the current turn, ahead of the owner.
    EXPECT_EQ(owner.Get(), (*hub->units)[4]);
    std::set<Point> cells;
    for (GridUnit* unit : summoned)
    {
        cells.insert({static_cast<int>(unit->cellX), static_cast<int>(unit->cellY)});
        EXPECT_EQ(1, unit->GetGroup());
        EXPECT_EQ(23, unit->contentIndex);
        EXPECT_TRUE(unit->acted && unit->moved && unit->done);
    }
    EXPECT_EQ(4u, cells.size());
    EXPECT_EQ(0u, cells.count({7, 3}));
    const std::vector<Point> points = Points(lines);
    ASSERT_EQ(4u, points.size());
    for (const Point& p : points)
        EXPECT_TRUE(std::abs(p.first - 7) <= 1 && std::abs(p.second - 3) <= 1) << p.first << "," << p.second;
    EXPECT_EQ(4u, After(lines, "summon 23 at ").size());
    EXPECT_EQ(4u, After(lines, "sound summon 0.3").size());
}

// The sample's battles have no camera controller: the summons come without a pan, as reinforcements do.
TEST_F(OpenField, ACloseSummonWithoutACameraControllerStillPlacesItsUnits)
{
    TessalyEngine::Object::DestroyImmediate(camera->GetGameObject());
    ASSERT_EQ(nullptr, CameraController::Instance());
    const Lines lines = Transcript(Use<CloseSummonAction>(7, 3));
    EXPECT_EQ(4u, Summoned().size()) << Joined(lines);
    EXPECT_TRUE(After(lines, "pan to ").empty());
}

// Where each summon rolls its points around the owner at (7, 3), over three uses.
struct Spread
{
    const char* name;
    std::function<ActionScriptBase*(Summons&)> use;
    int xLow, xHigh, yLow, yHigh;
    size_t summonsPerUse;
};

class SummonSpread : public OpenField, public testing::WithParamInterface<Spread>
{
};

TEST_P(SummonSpread, RollsStayInsideTheActionsOffsetsAndEachCallsItsCount)
{
    const Spread& spread = GetParam();
    std::vector<Point> points;
    for (int use = 0; use < 3; use++)
    {
        const Lines lines = Transcript(spread.use(*this));
        for (const Point& p : Points(lines))
            points.push_back(p);
        EXPECT_EQ(spread.summonsPerUse, After(lines, "summon ").size()) << Joined(lines);
    }
    ASSERT_EQ(3 * spread.summonsPerUse, points.size());
    for (const Point& p : points)
    {
        EXPECT_GE(p.first - 7, spread.xLow);
        EXPECT_LE(p.first - 7, spread.xHigh);
        EXPECT_GE(p.second - 3, spread.yLow);
        EXPECT_LE(p.second - 3, spread.yHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Summons, SummonSpread,
    testing::Values(Spread{"Pair", [](Summons& s) { return s.Use<PairSummonAction>(7, 3); }, -1, 0, -1, 1, 2},
                    Spread{"WidePair", [](Summons& s) { return s.Use<WidePairSummonAction>(7, 3); }, -2, 2, -1, 1, 2},
                    Spread{"Row", [](Summons& s) { return s.Use<RowSummonAction>(7, 3); }, -6, 5, -1, 1, 4},
                    Spread{"Scatter", [](Summons& s) { return s.Use<ScatterSummonAction>(7, 3); }, -1, 1, -1, 1, 4},
                    Spread{"Wide", [](Summons& s) { return s.Use<WideSummonAction>(7, 3); }, -6, 6, -1, 1, 4},
                    Spread{"Squad", [](Summons& s) { return s.Use<SquadSummonAction>(7, 3); }, -1, 1, -1, 1, 4},
                    Spread{"SummonPair", [](Summons& s) { return s.Use<SummonPairAction>(7, 3); }, -4, 4, -1, 1, 2},
                    Spread{"CallPack", [](Summons& s) { return s.Use<CallPackAction>(7, 3); }, -1, 1, -1, 1, 3},
                    Spread{"SummonPack", [](Summons& s) { return s.Use<SummonPackAction>(7, 3); }, -8, 8, -1, 1, 4},
                    Spread{"MinionCall", [](Summons& s) { return s.Use<MinionCallAction>(7, 3); }, -7, 7, -4, 4, 6},
                    // No party unit in its square: it still calls its nine.
                    Spread{"QuakeSwarm", [](Summons& s) { return s.Use<QuakeSwarmAction>(7, 3); }, -9, 9, -4, 4, 9},
                    Spread{"FixedQuake", [](Summons& s) { return s.Use<FixedQuakeSummonAction>(7, 3); }, -2, 2, -2, 2,
                           4}),
    [](const testing::TestParamInfo<Spread>& info) { return std::string(info.param.name); });

TEST_F(OpenField, AHordeOfNoneOnlyCastsGuardsTheOwnerAndWaits)
{
    HordeSummonAction* horde = Use<HordeSummonAction>(7, 3);
    horde->summonCount = 0;
    horde->effectParam = 3;
    const Lines steps = Steps(Transcript(horde));
    EXPECT_EQ(
        (Lines{"reaction line 99", "wait 0.8 s", "animation cast then idle", "sound horde_summon 0.53 after 0.29",
               "wait for the animation's end", "effect TimedEffectG on Owner group 0 for 1", "wait 0.5 s", "end"}),
        steps);
    TimedEffectG* guard = owner->GetGameObject()->GetComponent<TimedEffectG>();
    ASSERT_NE(nullptr, guard);
    EXPECT_EQ(3, guard->flatBonus);
    EXPECT_TRUE(Summoned().empty());
}

TEST_F(OpenField, AMixedSquadCallsEachOfItsKinds)
{
    MixedSquadSummonAction* squad = Use<MixedSquadSummonAction>(7, 3);
    squad->summonKinds = pravix::Array<int32_t>::From({23, 38, 42, 45});
    squad->summonTotal = 12;
    Transcript(squad);
    std::set<int32_t> kinds;
    for (GridUnit* unit : Summoned())
        kinds.insert(unit->contentIndex);
    EXPECT_EQ((std::set<int32_t>{23, 38, 42, 45}), kinds);
}

TEST(AmbushCells, TheUOpensTowardTheActingUnitAndADiagonalTargetHasNone)
{
    using Cells = std::vector<Vector2>;
    const auto same = [](const Cells& a, const Cells& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); i++)
            if (!Vector2::Equal(a[i], b[i]))
                return false;
        return true;
    };
    EXPECT_TRUE(same(Cells{{4, 4}, {4, 5}, {4, 6}, {4, 7}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {6, 7}},
                     AmbushSummonAction::AmbushCells(Vector2(5, 8), Vector2(5, 5))));
    EXPECT_TRUE(same(Cells{{6, 6}, {6, 5}, {6, 4}, {6, 3}, {5, 6}, {4, 6}, {4, 5}, {4, 4}, {4, 3}},
                     AmbushSummonAction::AmbushCells(Vector2(5, 1), Vector2(5, 5))));
    EXPECT_TRUE(same(Cells{{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}},
                     AmbushSummonAction::AmbushCells(Vector2(9, 5), Vector2(5, 5))));
    EXPECT_TRUE(AmbushSummonAction::AmbushCells(Vector2(7, 7), Vector2(5, 5)).empty());
}

class Ambush : public Summons
{
protected:
    // The target x at (3, 2) with the acting unit below it; a party unit holds one cell of the U.
    Ambush() : Summons({".......", ".......", "...x...", "..a....", ".......", "...@..."}) {}
};

TEST_F(Ambush, EveryFreeCellOfTheUGetsAUnitAndAHeldOneIsSkipped)
{
    const Lines lines = Transcript(Use<AmbushSummonAction>(3, 2));
    Settle();
    EXPECT_EQ((Lines{".......", "..GGG..", "..GxG..", "..a.G..", "..G.G..", "...@..."}), Dump(7, 6)) << Joined(lines);
}

TEST_F(OpenField, AFlankCallsItsPackOnFreeCells)
{
    const Lines lines = Transcript(Use<FlankSummonAction>(7, 3));
    EXPECT_EQ(3u, Summoned().size()) << Joined(lines);
    for (GridUnit* unit : Summoned())
        EXPECT_TRUE(unit->contentIndex == 23 || unit->contentIndex == 39 || unit->contentIndex == 42 ||
                    unit->contentIndex == 45);
}

TEST_F(OpenField, TheFarBlinkCallsTwoBesideItselfAndTakesTheFirstFarthestTargetCell)
{
    Targets({{9, 3}, {3, 3}, {11, 3}, {7, 5}});
    FarBlinkSummonAction* blink = Use<FarBlinkSummonAction>(9, 3);
    const Lines lines = Transcript(blink);
    EXPECT_EQ(2u, Summoned().size());
    // (3, 3) and (11, 3) are both 4 away: the first in order wins.
    EXPECT_EQ(3, owner->cellX) << Joined(lines);
    EXPECT_EQ(3, owner->cellY);
    EXPECT_TRUE(owner->acted);
}

TEST_F(OpenField, TheSummoningBlinkLandsOnTheFreeCellNearestItsTarget)
{
    const Lines lines = Transcript(Use<SummonBlinkAction>(12, 1));
    EXPECT_EQ(2u, Summoned().size());
    EXPECT_EQ(12, owner->cellX) << Joined(lines);
    EXPECT_EQ(1, owner->cellY);
}

class Quake : public Summons
{
protected:
    // Party units a (centre of the square), b and c inside it, d outside; foe X inside.
    Quake()
        : Summons({"..................@", "...................", "..b.a..X...........", "...c...............",
                   "...................", "...................", "..........d........"})
    {
    }
};

TEST_F(Quake, TheQuakeSparesTheCentreAndTheOtherSideAndAlwaysCallsNine)
{
    QuakeSummonAction* quake = Use<QuakeSummonAction>(4, 2);
    const Lines lines = Transcript(quake);
    Settle();
    EXPECT_EQ(50, Info("a")->health);
    EXPECT_EQ(50, Info("X")->health);
    EXPECT_EQ(50, Info("d")->health);
    EXPECT_LT(Info("b")->health, 50);
    EXPECT_LT(Info("c")->health, 50);
    EXPECT_EQ(9u, Summoned().size());
    EXPECT_EQ(9u, After(lines, "sound summon_arrival 0.6").size());
    EXPECT_NE(nullptr, owner->GetGameObject()->GetComponent<TimedEffectG>());

    // With nobody in the square it still calls its nine.
    const Lines again = Transcript(Use<QuakeSummonAction>(18, 0));
    EXPECT_EQ(18u, Summoned().size()) << Joined(again);
}

TEST_F(Quake, TheComputersQuakeDealsItsFixedAmountAndCallsFour)
{
    FixedQuakeSummonAction* quake = Use<FixedQuakeSummonAction>(4, 2);
    quake->critical = true;
    Transcript(quake);
    Settle();
    EXPECT_EQ(50, Info("a")->health);
    EXPECT_EQ(50, Info("X")->health);
    for (const char* name : {"b", "c"})
    {
        EXPECT_GE(Info(name)->health, 41) << name;
        EXPECT_LE(Info(name)->health, 45) << name;
    }
    EXPECT_EQ(4u, Summoned().size());
}

class Stomp : public Summons
{
protected:
    // Party units a and b on the owner's target cells; side-1 units M to P may be marked as minions.
    Stomp()
        : Summons({"....................", ".a.b................", ".......@............", "...................M",
                   "...................N", "...................O", "...................P"})
    {
        Targets({{1, 1}, {3, 1}});
    }
};

TEST_F(Stomp, TheStompDealsSixEvenOnACriticalAndCallsNothingAtTheCap)
{
    MarkMinions({"M", "N", "O", "P"});
    StompSummonAction* stomp = Use<StompSummonAction>(7, 2);
    stomp->critical = true;
    const Lines lines = Transcript(stomp);
    Settle();
    EXPECT_EQ(44, Info("a")->health);
    EXPECT_EQ(44, Info("b")->health);
    EXPECT_TRUE(Summoned().empty());
    const Lines steps = Steps(lines);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ((Lines{"sound summon_arrival 0.35 after 0", "wait for the animation's end", "wait 0.4 s", "end"}),
              Lines(steps.end() - 4, steps.end()));
}

TEST_F(Stomp, BelowTheCapTheStompCountsAgainBeforeEachAttempt)
{
    MarkMinions({"M", "N", "O"});
    const Lines lines = Transcript(Use<StompSummonAction>(7, 2));
    // The first call makes four, so the five attempts after it are skipped.
    ASSERT_EQ(1u, Summoned().size());
    EXPECT_EQ("Imp_minion", Summoned()[0]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(1u, After(lines, "summon 67 at ").size());
}

TEST_F(Stomp, ReinforcementsComeAtTwoMinionsAndNotAtThreeWithTheSoundEachAttempt)
{
    MarkMinions({"M", "N"});
    Lines lines = Transcript(Use<ReinforcementCallAction>(7, 2));
    EXPECT_EQ(1u, After(lines, "summon 67 at ").size());
    EXPECT_EQ(2u, After(lines, "sound summon_arrival").size());

    Unit("O")->GetGameObject()->SetName(pravix::Str("O_minion"));
    for (GridUnit* unit : Summoned())
        unit->GetGameObject()->SetName(pravix::Str("Called"));
    lines = Transcript(Use<ReinforcementCallAction>(7, 2));
    EXPECT_TRUE(After(lines, "summon ").empty());
    EXPECT_EQ(2u, After(lines, "sound summon_arrival").size());
}

TEST_F(Stomp, AQuakeWithAnEmptyListEndsAfterTheSummonSound)
{
    QuakeSummonListAction* quake = Use<QuakeSummonListAction>(2, 1);
    quake->summonIndices = pravix::NewObject<pravix::List<int32_t>>();
    const Lines steps = Steps(Transcript(quake));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ((Lines{"sound summon_arrival 0.35 after 0", "end"}), Lines(steps.end() - 2, steps.end()));
    Settle();
    EXPECT_LT(Info("a")->health, 50);
    EXPECT_LT(Info("b")->health, 50);
    EXPECT_TRUE(Summoned().empty());
}

// Every summoning action on a board without a free cell: each summon is skipped with a warning and the use
// still ends with the unit list as it was.
struct FullBoardCase
{
    const char* name;
    std::function<ActionScriptBase*(Summons&)> use;
    int warnings;
};

class FullBoard : public Summons, public testing::WithParamInterface<FullBoardCase>
{
protected:
    FullBoard() : Summons({"ABCD", "E@FG", "HIJK"}) {}
};

TEST_P(FullBoard, EverySummonIsSkippedWithAWarning)
{
    LogCapture log;
    const Lines lines = Transcript(GetParam().use(*this));
    EXPECT_EQ(GetParam().warnings, log.Count("No free cell for a summon of Owner")) << Joined(lines);
    EXPECT_EQ(listedBefore, hub->units->Count());
    EXPECT_EQ(0, hub->insertedUnits);
}

INSTANTIATE_TEST_SUITE_P(
    Summons, FullBoard,
    testing::Values(FullBoardCase{"Close", [](Summons& s) { return s.Use<CloseSummonAction>(1, 1); }, 4},
                    FullBoardCase{"Wide", [](Summons& s) { return s.Use<WideSummonAction>(1, 1); }, 4},
                    FullBoardCase{"Horde", [](Summons& s) { return s.Use<HordeSummonAction>(1, 1); }, 6},
                    FullBoardCase{"Quake", [](Summons& s) { return s.Use<QuakeSummonAction>(1, 1); }, 9},
                    FullBoardCase{"Row", [](Summons& s) { return s.Use<RowSummonAction>(1, 1); }, 4},
                    FullBoardCase{"Scatter", [](Summons& s) { return s.Use<ScatterSummonAction>(1, 1); }, 4},
                    FullBoardCase{"Pair", [](Summons& s) { return s.Use<PairSummonAction>(1, 1); }, 2},
                    FullBoardCase{"Reinforcement", [](Summons& s) { return s.Use<ReinforcementCallAction>(1, 1); }, 2},
                    FullBoardCase{"Squad", [](Summons& s) { return s.Use<SquadSummonAction>(1, 1); }, 4},
                    FullBoardCase{"SummonPair", [](Summons& s) { return s.Use<SummonPairAction>(1, 1); }, 2},
                    FullBoardCase{"CallPack", [](Summons& s) { return s.Use<CallPackAction>(1, 1); }, 3},
                    FullBoardCase{"MinionCall", [](Summons& s) { return s.Use<MinionCallAction>(1, 1); }, 6},
                    FullBoardCase{"QuakeSwarm", [](Summons& s) { return s.Use<QuakeSwarmAction>(1, 1); }, 9},
                    FullBoardCase{"FixedQuake", [](Summons& s) { return s.Use<FixedQuakeSummonAction>(1, 1); }, 4},
                    FullBoardCase{"Flank", [](Summons& s) { return s.Use<FlankSummonAction>(1, 1); }, 3},
                    FullBoardCase{"SummonPack", [](Summons& s) { return s.Use<SummonPackAction>(1, 1); }, 4},
                    FullBoardCase{"SummonBlink", [](Summons& s) { return s.Use<SummonBlinkAction>(1, 1); }, 2},
                    FullBoardCase{"FarBlinkSummon", [](Summons& s) { return s.Use<FarBlinkSummonAction>(1, 1); }, 2}),
    [](const testing::TestParamInfo<FullBoardCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Game
