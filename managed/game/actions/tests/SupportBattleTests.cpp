#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AfflictAction.h"
#include "managed/game/actions/BlinkToFarthestCellAction.h"
#include "managed/game/actions/BriefAfflictAction.h"
#include "managed/game/actions/BriskTendAction.h"
#include "managed/game/actions/CleansingHealAction.h"
#include "managed/game/actions/DashToCellAction.h"
#include "managed/game/actions/DashToFarthestCellAction.h"
#include "managed/game/actions/DispelAction.h"
#include "managed/game/actions/DragTargetAction.h"
#include "managed/game/actions/FieldHealAction.h"
#include "managed/game/actions/GatherFormationAction.h"
#include "managed/game/actions/GrantTargetEffectAction.h"
#include "managed/game/actions/HealingOrbAction.h"
#include "managed/game/actions/InvigorateAction.h"
#include "managed/game/actions/LingeringAfflictAction.h"
#include "managed/game/actions/MendAction.h"
#include "managed/game/actions/PowerUpPrimaryAction.h"
#include "managed/game/actions/PowerUpSecondaryAction.h"
#include "managed/game/actions/PurgeSelfEffectsAction.h"
#include "managed/game/actions/QuickRenewAction.h"
#include "managed/game/actions/RallyAction.h"
#include "managed/game/actions/RecoverAction.h"
#include "managed/game/actions/RenewAction.h"
#include "managed/game/actions/RestoreAction.h"
#include "managed/game/actions/ReviveAction.h"
#include "managed/game/actions/SacrificeHealAction.h"
#include "managed/game/actions/SelfEmpowerAction.h"
#include "managed/game/actions/SelfMendAction.h"
#include "managed/game/actions/SoothingMendAction.h"
#include "managed/game/actions/SpreadMendAction.h"
#include "managed/game/actions/StanceAction.h"
#include "managed/game/actions/StanceToggleStrikeAction.h"
#include "managed/game/actions/TendAction.h"
#include "managed/game/actions/ThreatBlinkAction.h"
#include "managed/game/actions/ThreatDashAction.h"
#include "managed/game/actions/ThreatTeleportAction.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

class SupportBattle : public SupportActions
{
protected:
    // Every unit stands on a cell that holds it, no two on one, and every occupied cell holds a unit standing
    // there.
    void ExpectBoardConsistent(const char* after)
    {
        std::set<std::pair<float, float>> taken;
        for (GridUnit* unit : units)
        {
            if (!Object::IsAlive(unit))
                continue;
            EXPECT_EQ(unit, UnitAt(unit->cellX, unit->cellY))
                << after << ": " << unit->GetGameObject()->GetName()->ToUTF8();
            EXPECT_TRUE(taken.insert({unit->cellX, unit->cellY}).second) << after << ": two units on one cell";
        }
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
            {
                GridCell* cell = board->cells->Get(Vector2(static_cast<float>(x), static_cast<float>(y)));
                GridUnit* occupant = cell->GetOccupantUnit();
                if (cell->kind == GridCell::kOccupied)
                {
                    ASSERT_NE(nullptr, occupant) << after << ": " << x << "," << y;
                    EXPECT_TRUE(occupant->cellX == x && occupant->cellY == y) << after << ": " << x << "," << y;
                }
                else if (cell->kind == GridCell::kFree)
                {
                    EXPECT_EQ(nullptr, occupant) << after << ": " << x << "," << y;
                }
            }
    }

    std::map<std::string, std::vector<std::string>> EffectsByUnit()
    {
        std::map<std::string, std::vector<std::string>> listed;
        for (GridUnit* unit : units)
        {
            if (!Object::IsAlive(unit))
                continue;
            auto* effects = unit->GetGameObject()->CollectComponentsInChildren<UnitEffectBase>();
            const std::string key = unit->GetGameObject()->GetName()->ToUTF8() + "@" +
                                    std::to_string(static_cast<int>(unit->cellX)) + "," +
                                    std::to_string(static_cast<int>(unit->cellY));
            for (int32_t i = 0; i < effects->Length(); i++)
                listed[key].push_back((*effects)[i]->GetClass()->name);
        }
        return listed;
    }

    struct Step
    {
        const char* what;
        std::function<ActionScriptBase*()> make;
        Vector2 cell;
        std::function<void()> before;
    };

    // Aims the acting unit's next action at the cells.
    std::function<void()> Mark(std::vector<Vector2> cells)
    {
        return [this, cells]
        {
            actor->targetCells->Clear();
            for (const Vector2& cell : cells)
                actor->targetCells->Add(cell);
        };
    }

    // Every heal, effect and relocation action, the cell it is aimed at and what its use needs first.
    std::vector<Step> Steps(GridUnit* ally, GridUnit* fallen)
    {
        const auto none = [] {};
        const Vector2 allyCell(3, 3);
        const Vector2 foeCell(6, 4);
        return {
            {"mend", [this] { return Use<MendAction>(); }, allyCell, none},
            {"soothing mend", [this] { return Use<SoothingMendAction>(); }, allyCell, none},
            {"restore", [this] { return Use<RestoreAction>(); }, allyCell, none},
            {"renew", [this] { return Use<RenewAction>(); }, allyCell, none},
            {"quick renew", [this] { return Use<QuickRenewAction>(); }, allyCell, none},
            {"tend", [this] { return Use<TendAction>(); }, allyCell, none},
            {"brisk tend", [this] { return Use<BriskTendAction>(); }, allyCell, none},
            {"recover", [this] { return Use<RecoverAction>(); }, allyCell, none},
            {"invigorate", [this] { return Use<InvigorateAction>(); }, allyCell, none},
            {"field heal", [this] { return Use<FieldHealAction>(); }, allyCell, none},
            {"sacrifice heal", [this] { return Use<SacrificeHealAction>(); }, allyCell, none},
            {"healing orb", [this] { return Use<HealingOrbAction>(); }, allyCell, none},
            {"spread mend", [this] { return Use<SpreadMendAction>(); }, allyCell, Mark({allyCell, foeCell})},
            {"afflict", [this] { return Use<AfflictAction>(); }, foeCell, none},
            {"lingering afflict", [this] { return Use<LingeringAfflictAction>(); }, foeCell, none},
            {"brief afflict", [this] { return Use<BriefAfflictAction>(); }, Vector2(3, 2), none},
            {"cleansing heal", [this] { return Use<CleansingHealAction>(); }, foeCell, none},
            {"dispel", [this] { return Use<DispelAction>(); }, Vector2(3, 2), none},
            {"rally", [this] { return Use<RallyAction>(); }, Vector2(4, 4), none},
            {"self mend", [this] { return Use<SelfMendAction>(); }, Vector2(4, 4), none},
            {"self empower", [this] { return Use<SelfEmpowerAction>(); }, Vector2(4, 4), none},
            {"power up", [this] { return Use<PowerUpPrimaryAction>(); }, Vector2(4, 4), none},
            {"second power up", [this] { return Use<PowerUpSecondaryAction>(); }, Vector2(4, 4), none},
            {"grant", [this] { return Use<GrantTargetEffectAction>(); }, allyCell, none},
            {"stance", [this] { return Use<StanceAction>(); }, Vector2(4, 4), none},
            {"purge", [this] { return Use<PurgeSelfEffectsAction>(); }, Vector2(4, 4), none},
            {"stance toggle", [this] { return Use<StanceToggleStrikeAction>(); }, foeCell, none},
            {"revive", [this] { return Use<ReviveAction>(); }, Vector2(4, 6),
             [this, fallen]
             {
                 fallen->GetInfo()->health = 0;
                 board->cells->Get(Vector2(4, 6))->SetKind(GridCell::kFallen);
             }},
            {"drag", [this] { return Use<DragTargetAction>(); }, foeCell, none},
            {"dash to cell", [this] { return Use<DashToCellAction>(); }, Vector2(5, 6), none},
            {"dash to farthest", [this] { return Use<DashToFarthestCellAction>(); }, Vector2(7, 7),
             Mark({Vector2(6, 7), Vector2(7, 7)})},
            {"blink to farthest", [this] { return Use<BlinkToFarthestCellAction>(); }, Vector2(5, 5),
             Mark({Vector2(5, 5), Vector2(4, 5)})},
            {"threat dash", [this] { return Use<ThreatDashAction>(); }, allyCell,
             [this, ally]
             {
                 actor->GetInfo()->group = 1;
                 hub->units->Clear();
                 hub->units->Add(ally);
                 hub->partySize = 1;
             }},
            {"threat blink", [this] { return Use<ThreatBlinkAction>(); }, allyCell, none},
            {"threat teleport", [this] { return Use<ThreatTeleportAction>(); }, allyCell, none},
            {"gather", [this] { return Use<GatherFormationAction>(); }, Vector2(1, 1),
             [this, ally]
             {
                 actor->GetInfo()->group = 0;
                 hub->units->Clear();
                 hub->units->Add(actor);
                 hub->units->Add(ally);
                 hub->partySize = 2;
                 Mark({Vector2(1, 1), Vector2(2, 1)})();
             }},
        };
    }

    std::vector<GridUnit*> units;
};

// Every heal, effect and relocation action used once through the whole use (charge, rolls, turn, script,
// goals) under a frame cap: the board stays consistent after each, and the effects end as the actions leave
// them.
TEST_F(SupportBattle, EveryActionOnceLeavesTheBoardConsistent)
{
    for (int32_t i = 0; i < hub->units->Count(); i++)
        units.push_back((*hub->units)[i]);
    GridUnit* ally = UnitAt(3, 3);
    GridUnit* fallen = UnitAt(4, 6);
    ally->GetInfo()->health = 5;
    actor->attackValue = 4;
    actor->attackValueB = 5;
    UnitAI* ai = actor->GetGameObject()->AddComponent<UnitAI>();
    ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(1);
    (*ai->actionWeights)[0] = pravix::NewObject<AiActionWeight>();
    (*ai->actionWeights)[0]->weight = 0.25f;
    world.Step();
    ai->AddThreatEntry(ally);

    const std::vector<Step> steps = Steps(ally, fallen);
    LogCapture log;
    int32_t frames = 0;
    for (const Step& step : steps)
    {
        step.before();
        ActionScriptBase* used = step.make();
        ended = false;
        const int32_t start = world.FramesRun();
        used->StartCoroutine(RunPerform(used, step.cell.x, step.cell.y).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 2000)) << step.what;
        frames += world.FramesRun() - start;
        ExpectBoardConsistent(step.what);
    }
    EXPECT_LT(frames, 36 * 2000);
    for (const LogCapture::Entry& entry : log.Entries())
    {
        EXPECT_EQ(std::string::npos, entry.message.find("Exception")) << entry.message;
        EXPECT_EQ(std::string::npos, entry.message.find("script failed")) << entry.message;
    }

    EXPECT_GT(ally->GetInfo()->health, 5);
    EXPECT_EQ(ally->GetInfo()->maxHealth, std::min(ally->GetInfo()->maxHealth, ally->GetInfo()->health));
    EXPECT_GT(fallen->GetInfo()->health, 0);
    EXPECT_TRUE(hub->eventFlag);
    // The ally keeps its invigoration and grant; the owner's purge took its own, and the stance toggle, used
    // once, leaves its stance on. The cleanse and the dispel left the foes bare.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"A@1,1", {"DefenceBoostEffect", "AttackBoostEffect"}},
        {"O@2,3", {"DamageThresholdResetEffect"}},
    };
    EXPECT_EQ(expected, EffectsByUnit());
}
} // namespace
} // namespace Game
