#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/BarrageAction.h"
#include "managed/game/actions/BurstKnockbackAction.h"
#include "managed/game/actions/LineDashThroughAction.h"
#include "managed/game/actions/RushAction.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// One board per case, with the dash's and the rush's animations in the atlas.
class LineRun : public StrikeFamily
{
public:
    explicit LineRun(std::vector<std::string> rows) : StrikeFamily(std::move(rows))
    {
        for (const char* animation : {"rush"})
            AddNumberedFrames(atlas, animation, 24);
    }
    void TestBody() override {}
};

struct RunCase
{
    const char* what;
    const char* row;
    float targetX;
    Lines hits;
    float landingX;
};

// The rush strikes every foe before the last open cell of its line, at half the roll, a critical or not;
// own units are passed over without resetting the count, and a blocked cell ends the line.
TEST(LineRuns, ARushStrikesTheFoesBeforeItsLastOpenCellAndLandsThere)
{
    const RunCase cases[] = {
        {"foes, an open cell, a foe, an open target", "@XY.Z.", 5, {"hit X 5", "hit Y 5", "hit Z 5"}, 5},
        {"the last foe on the target", "@XY.Z", 4, {"hit X 5", "hit Y 5"}, 3},
        {"an own unit passed over", "@a.X.", 4, {"hit X 5"}, 4},
        {"an own unit after a foe keeps it trailing", "@.Xa", 3, {}, 1},
        {"a blocked cell ends the line", "@.X.#Y.", 6, {"hit X 5"}, 3},
    };
    for (const RunCase& c : cases)
        for (bool critical : {false, true})
        {
            LineRun board({c.row});
            auto* rush = board.Use<RushAction>(c.targetX, 0);
            rush->critical = critical;
            const Lines lines = board.Transcript(rush);
            board.Settle();
            EXPECT_EQ(c.hits, StrikeFamily::StepsOf(lines, {"hit "})) << c.what << (critical ? ", critical" : "");
            EXPECT_EQ(c.landingX, board.owner->cellX) << c.what;
            EXPECT_EQ(board.owner.Get(), board.CellAt(c.landingX, 0)->GetOccupantUnit()) << c.what;
        }
}

TEST(LineRuns, ADashLandsOnTheFarthestOpenCellWithinReachOrStaysPut)
{
    const RunCase cases[] = {
        {"open cells behind the foe", "@.X...", 2, {"hit X 10"}, 5},
        {"nothing open behind an adjacent foe", "@XYZUV", 1, {}, 0},
    };
    for (const RunCase& c : cases)
    {
        LineRun board({c.row});
        const Lines lines = board.Transcript(board.Use<LineDashThroughAction>(c.targetX, 0));
        board.Settle();
        EXPECT_EQ(c.hits, StrikeFamily::StepsOf(lines, {"hit "})) << c.what;
        EXPECT_EQ(c.landingX, board.owner->cellX) << c.what;
        EXPECT_EQ(nullptr, board.world.Find("charge_loop")) << c.what;
    }
}

// The dash's run loop stops with the script however it ends: at its landing or with its unit destroyed.
TEST(LineRuns, TheDashLoopStopsWhenItsUnitGoesMidRun)
{
    LineRun board({"@.X..."});
    auto* dash = board.Use<LineDashThroughAction>(2, 0);
    dash->StartCoroutine(dash->MakeActionRoutine(dash->CurrentStrike()).Get());
    ASSERT_TRUE(board.world.StepUntil([&] { return board.world.Find("charge_loop") != nullptr; }, 300));
    TessalyEngine::Object::Destroy(board.owner->GetGameObject());
    board.world.Step(2);
    EXPECT_EQ(nullptr, board.world.Find("charge_loop"));
}

class Bursts : public StrikeFamily
{
protected:
    Bursts() : StrikeFamily({"@.....", "..a...", "..XY..", "..b...", "......"}) {}
};

// The target first, whatever its side, then the party around it; the foe beside it is spared.
TEST_F(Bursts, ABurstStrikesItsTargetFirstThenThePartyAroundItEachPushed)
{
    const Lines lines = Transcript(Use<BurstKnockbackAction>(2, 2));
    Settle();
    EXPECT_EQ((Lines{"hit X 10", "hit a 10", "hit b 10"}), StepsOf(lines, {"hit "}));
    EXPECT_EQ(50, Info("Y")->health);
    for (const char* name : {"X", "a", "b"})
        EXPECT_EQ(40, Info(name)->health) << name;
    EXPECT_EQ(3, Unit("X")->cellX);
}

class Barrages : public StrikeFamily
{
protected:
    Barrages() : StrikeFamily({"@...", ".X..", "..Y.", "...Z"}) {}
};

// The camera visits the owner, the first marked cell, then only the cells of units still standing.
TEST_F(Barrages, ABarrageSkipsFallenUnitsWithoutPanningToThem)
{
    Info("Y")->health = 0;
    Targets({{1, 1}, {2, 2}, {3, 3}, {0, 3}});
    const Lines lines = Transcript(Use<BarrageAction>(1, 1));
    Settle();
    EXPECT_EQ((Lines{"pan to 0,0", "pan to 1,1", "pan to 1,1", "pan to 3,3"}), StepsOf(lines, {"pan to "}));
    EXPECT_EQ((Lines{"hit X 10", "hit Z 10"}), StepsOf(lines, {"hit "}));
    EXPECT_EQ(0, Info("Y")->health);
    EXPECT_EQ("end", lines.back().substr(lines.back().find(' ') + 1));
}

TEST_F(Barrages, ABarrageWithoutMarkedCellsChannelsAndEnds)
{
    const Lines lines = Transcript(Use<BarrageAction>(1, 1));
    EXPECT_EQ((Lines{"pan to 0,0"}), StepsOf(lines, {"pan to "}));
    EXPECT_TRUE(StepsOf(lines, {"hit "}).empty());
}
} // namespace
} // namespace Game
