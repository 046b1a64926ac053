#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/BriefSelfEffectAction.h"
#include "managed/game/actions/BriefSelfEmpowerAction.h"
#include "managed/game/actions/BriefSelfMendAction.h"
#include "managed/game/actions/ConfiguredSelfEffectAction.h"
#include "managed/game/actions/CrowdLeapAction.h"
#include "managed/game/actions/EmpowerAction.h"
#include "managed/game/actions/FixedHitAction.h"
#include "managed/game/actions/FortifyAction.h"
#include "managed/game/actions/HealTargetAction.h"
#include "managed/game/actions/HexAction.h"
#include "managed/game/actions/MarkTargetAction.h"
#include "managed/game/actions/MarkedCellsBurstAction.h"
#include "managed/game/actions/MarkedCellsEffectAction.h"
#include "managed/game/actions/MassHealAction.h"
#include "managed/game/actions/QuickHitAction.h"
#include "managed/game/actions/RenewalAuraAction.h"
#include "managed/game/actions/SecondWindAction.h"
#include "managed/game/actions/SelfEffectAction.h"
#include "managed/game/actions/SquadRallyAction.h"
#include "managed/game/actions/StanceToggleAction.h"
#include "managed/game/actions/TargetEffectAction.h"
#include "managed/game/actions/VoicedSelfEffectAction.h"
#include "managed/game/actions/tests/SupportActionFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

class BoostMarkBattle : public SupportActions
{
protected:
    BoostMarkBattle()
    {
        for (const char* animation :
             {"wind_up", "second_wind", "mass_heal", "fortify", "brief_focus", "attack_a", "attack_c", "brief_mend",
              "target_hex", "cell_mark", "target_mark", "skill_pose", "attack_pose", "fixed_hit", "brief_empower",
              "crowd_leap", "crowd_land", "configured_aura", "renewal_aura"})
            AddFrames(animation);
        world.Step();
    }

    // Every unit stands on the one cell that holds it, and every occupied cell holds a unit standing there.
    void ExpectBoardConsistent(const char* after)
    {
        std::set<std::pair<float, float>> taken;
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            EXPECT_EQ(unit, UnitAt(unit->cellX, unit->cellY)) << after;
            EXPECT_TRUE(taken.insert({unit->cellX, unit->cellY}).second) << after << ": two units on one cell";
        }
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
            {
                GridCell* cell = board->cells->Get(Vector2(static_cast<float>(x), static_cast<float>(y)));
                if (cell->kind == GridCell::kOccupied)
                {
                    EXPECT_NE(nullptr, cell->GetOccupantUnit()) << after << ": " << x << "," << y;
                }
                else if (cell->kind == GridCell::kFree)
                {
                    EXPECT_EQ(nullptr, cell->GetOccupantUnit()) << after << ": " << x << "," << y;
                }
            }
    }
};

// Each boost, heal, grant, mark and hit used once through the whole use under a frame cap: no failure is
// logged, the board stays consistent, and the heals and strikes leave health where they should.
TEST_F(BoostMarkBattle, EveryActionOnceLeavesTheBoardConsistent)
{
    GridUnit* ally = UnitAt(3, 3);
    GridUnit* foe = UnitAt(6, 4);
    ally->GetInfo()->health = 5;
    actor->GetInfo()->health = 20;
    actor->attackValue = 4;
    actor->attackValueB = 5;
    struct Step
    {
        const char* what;
        std::function<ActionScriptBase*()> make;
        Vector2 cell;
        std::vector<Vector2> marked;
    };
    const Vector2 allyCell(3, 3);
    const Vector2 foeCell(6, 4);
    const Vector2 own(4, 4);
    const std::vector<Step> steps = {
        {"empower", [&] { return Use<EmpowerAction>(); }, allyCell, {}},
        {"squad rally", [&] { return Use<SquadRallyAction>(); }, foeCell, {}},
        {"second wind", [&] { return Use<SecondWindAction>(); }, own, {}},
        {"mass heal", [&] { return Use<MassHealAction>(); }, allyCell, {allyCell, own}},
        {"hex", [&] { return Use<HexAction>(); }, foeCell, {}},
        {"fortify", [&] { return Use<FortifyAction>(); }, own, {}},
        {"stance toggle", [&] { return Use<StanceToggleAction>(); }, own, {}},
        {"stance toggle again", [&] { return Use<StanceToggleAction>(); }, own, {}},
        {"brief self effect", [&] { return Use<BriefSelfEffectAction>(); }, own, {}},
        {"self effect", [&] { return Use<SelfEffectAction>(); }, own, {}},
        {"voiced self effect", [&] { return Use<VoicedSelfEffectAction>(); }, own, {}},
        {"brief self mend", [&] { return Use<BriefSelfMendAction>(); }, own, {}},
        {"target effect", [&] { return Use<TargetEffectAction>(); }, allyCell, {}},
        {"marked cells effect", [&] { return Use<MarkedCellsEffectAction>(); }, foeCell, {foeCell, Vector2(3, 2)}},
        {"mark target", [&] { return Use<MarkTargetAction>(); }, foeCell, {}},
        {"quick hit", [&] { return Use<QuickHitAction>(); }, foeCell, {}},
        {"fixed hit", [&] { return Use<FixedHitAction>(); }, foeCell, {}},
        {"heal target", [&] { return Use<HealTargetAction>(); }, allyCell, {}},
        {"brief self empower", [&] { return Use<BriefSelfEmpowerAction>(); }, own, {}},
        {"marked cells burst", [&] { return Use<MarkedCellsBurstAction>(); }, foeCell, {foeCell}},
        {"configured self effect", [&] { return Use<ConfiguredSelfEffectAction>(); }, own, {}},
        {"renewal aura", [&] { return Use<RenewalAuraAction>(); }, own, {foeCell, Vector2(4, 5), allyCell}},
        {"crowd leap", [&] { return Use<CrowdLeapAction>(); }, own, {}},
    };
    LogCapture log;
    for (const Step& step : steps)
    {
        actor->targetCells->Clear();
        for (const Vector2& cell : step.marked)
            actor->targetCells->Add(cell);
        ActionScriptBase* used = step.make();
        ended = false;
        used->StartCoroutine(RunPerform(used, step.cell.x, step.cell.y).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 2000)) << step.what;
        ExpectBoardConsistent(step.what);
    }
    world.Step(60);
    for (const LogCapture::Entry& entry : log.Entries())
    {
        EXPECT_EQ(std::string::npos, entry.message.find("Exception")) << entry.message;
        EXPECT_EQ(std::string::npos, entry.message.find("script failed")) << entry.message;
    }
    EXPECT_GT(ally->GetInfo()->health, 5);
    EXPECT_LE(ally->GetInfo()->health, ally->GetInfo()->maxHealth);
    EXPECT_LT(foe->GetInfo()->health, foe->GetInfo()->maxHealth);
    EXPECT_TRUE(hub->ruleBreakFlag);
    EXPECT_TRUE(actor->acted);
}
} // namespace
} // namespace Game
