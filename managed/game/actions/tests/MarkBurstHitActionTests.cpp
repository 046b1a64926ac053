#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/FixedHitAction.h"
#include "managed/game/actions/HealTargetAction.h"
#include "managed/game/actions/MarkTargetAction.h"
#include "managed/game/actions/MarkedCellsBurstAction.h"
#include "managed/game/actions/QuickHitAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// The acting unit's steps noted; its attack values 7 to 9.
class MarkBurstHit : public SupportActions
{
protected:
    MarkBurstHit()
    {
        for (const char* animation : {"target_mark", "skill_pose", "attack_pose", "fixed_hit"})
            AddFrames(animation);
        actor->attackValue = 7;
        actor->attackValueB = 10;
        world.Step();
        Lines().clear();
        ActionSteps::stepWatcher = [](const std::string& line) { Lines().push_back(line); };
    }
    ~MarkBurstHit() override
    {
        ActionSteps::stepWatcher = nullptr;
        GameContentLists::Instance()->markedUnits->Clear();
    }

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> noted;
        return noted;
    }
    // The amounts of the strikes noted, in order.
    static std::vector<int32_t> Hits()
    {
        std::vector<int32_t> hits;
        for (const std::string& line : Lines())
            if (line.rfind("hit ", 0) == 0)
                hits.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
        return hits;
    }
};

// 25 × 0.5 = 12.5 and, for a marked unit, 25 × 0.3 = 7.5, both truncated.
TEST_F(MarkBurstHit, HealTargetHealsItsShareOfTheTargetsMaximum)
{
    for (bool marked : {false, true})
    {
        ActionResolver* target = Health(3, 3, 25, 1);
        GameContentLists::Instance()->markedUnits->Clear();
        if (marked)
            GameContentLists::Instance()->markedUnits->Add(UnitAt(3, 3));
        Lines().clear();
        auto* used = UseOn<HealTargetAction>(3, 3);
        RunScript(used);
        world.Step(30);
        EXPECT_EQ(std::vector<int32_t>{marked ? -7 : -12}, Hits());
        EXPECT_EQ(marked ? 8 : 13, target->health);
        TessalyEngine::Object::DestroyImmediate(used);
    }
}

// The lower attack value, critical or not.
TEST_F(MarkBurstHit, FixedHitSendsTheLowerAttackValue)
{
    for (bool critical : {false, true})
    {
        Lines().clear();
        auto* used = UseOn<FixedHitAction>(6, 4);
        used->critical = critical;
        RunScript(used);
        EXPECT_EQ(std::vector<int32_t>{7}, Hits()) << critical;
        TessalyEngine::Object::DestroyImmediate(used);
    }
}

TEST_F(MarkBurstHit, QuickHitMissedOnlyNudges)
{
    for (bool missed : {true, false})
    {
        Lines().clear();
        auto* used = UseOn<QuickHitAction>(6, 4);
        used->targetInfo = InfoAt(6, 4);
        used->dodged = missed;
        RunScript(used);
        const std::vector<int32_t> hits = Hits();
        if (missed)
        {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ASSERT_EQ(1u, hits.size());
        EXPECT_GE(hits[0], 7);
        EXPECT_LE(hits[0], 9);
        TessalyEngine::Object::DestroyImmediate(used);
    }
}

// No marked cells: nobody struck, the pause and the pose's end still waited; three: a roll each.
TEST_F(MarkBurstHit, MarkedCellsBurstRollsForEachMarkedUnit)
{
    const int32_t frames = RunScript(Use<MarkedCellsBurstAction>());
    EXPECT_TRUE(Hits().empty());
    EXPECT_GE(frames, 30) << "0.5 s";
    for (const Vector2& cell : {Vector2(3, 3), Vector2(6, 4), Vector2(3, 2)})
        actor->targetCells->Add(cell);
    Lines().clear();
    RunScript(Use<MarkedCellsBurstAction>());
    const std::vector<int32_t> hits = Hits();
    ASSERT_EQ(3u, hits.size());
    for (int32_t hit : hits)
    {
        EXPECT_GE(hit, 7);
        EXPECT_LE(hit, 9);
    }
}

TEST_F(MarkBurstHit, MarkTargetMarksAndFlagsWithoutStriking)
{
    hub->ruleBreakFlag = false;
    actor->GetInfo()->group = 1;
    RunScript(UseOn<MarkTargetAction>(6, 4));
    auto* mark = UnitAt(6, 4)->GetComponent<MarkKindEffect>();
    ASSERT_NE(nullptr, mark);
    EXPECT_TRUE(mark->isHarmful);
    EXPECT_EQ(2, mark->turnsLeft);
    EXPECT_EQ(1, mark->tickPhase);
    EXPECT_TRUE(hub->ruleBreakFlag);
    EXPECT_TRUE(Hits().empty());
}
} // namespace
} // namespace Game
