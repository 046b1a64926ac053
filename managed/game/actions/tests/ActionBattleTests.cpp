#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AfflictingSweepAction.h"
#include "managed/game/actions/ArcSweepAction.h"
#include "managed/game/actions/AreaSurgeAction.h"
#include "managed/game/actions/BarrageAction.h"
#include "managed/game/actions/BashStrikeAction.h"
#include "managed/game/actions/BatterStrikeAction.h"
#include "managed/game/actions/BonusLungeStrikeAction.h"
#include "managed/game/actions/BriskStrikeAction.h"
#include "managed/game/actions/BurstKnockbackAction.h"
#include "managed/game/actions/BurstStrikeAction.h"
#include "managed/game/actions/ChargeStrikeAction.h"
#include "managed/game/actions/ChargeThroughAction.h"
#include "managed/game/actions/CleaveSweepAction.h"
#include "managed/game/actions/CrushingImpactAction.h"
#include "managed/game/actions/DashThroughAction.h"
#include "managed/game/actions/DeftStrikeAction.h"
#include "managed/game/actions/DistanceTeamStrikeAction.h"
#include "managed/game/actions/DoubleStrikeAction.h"
#include "managed/game/actions/DrainingKnockbackAction.h"
#include "managed/game/actions/DrainingStrikeAction.h"
#include "managed/game/actions/DropTeamStrikeAction.h"
#include "managed/game/actions/FarKnockStrikeAction.h"
#include "managed/game/actions/FirmStrikeAction.h"
#include "managed/game/actions/FlurryStrikeAction.h"
#include "managed/game/actions/GatherUnitsAction.h"
#include "managed/game/actions/HeavyStrikeAction.h"
#include "managed/game/actions/HurlStrikeAction.h"
#include "managed/game/actions/ImpactStrikeAction.h"
#include "managed/game/actions/KnockbackSweepAction.h"
#include "managed/game/actions/LineDashThroughAction.h"
#include "managed/game/actions/LongKnockStrikeAction.h"
#include "managed/game/actions/LungeSmashAction.h"
#include "managed/game/actions/LungeStrikeAction.h"
#include "managed/game/actions/LungeTeamStrikeAction.h"
#include "managed/game/actions/MarkTargetsAction.h"
#include "managed/game/actions/MarkingStrikeAction.h"
#include "managed/game/actions/NudgeStrikeAction.h"
#include "managed/game/actions/OverheadTeamStrikeAction.h"
#include "managed/game/actions/PlainTeamStrikeAction.h"
#include "managed/game/actions/PowerStrikeAction.h"
#include "managed/game/actions/QuickKnockbackStrikeAction.h"
#include "managed/game/actions/RampageAction.h"
#include "managed/game/actions/RushAction.h"
#include "managed/game/actions/ScatterSweepAction.h"
#include "managed/game/actions/ShockwaveAction.h"
#include "managed/game/actions/ShoveStrikeAction.h"
#include "managed/game/actions/SimpleStrikeAction.h"
#include "managed/game/actions/SlowKnockbackStrikeAction.h"
#include "managed/game/actions/SnapKnockStrikeAction.h"
#include "managed/game/actions/SnapStrikeAction.h"
#include "managed/game/actions/SplashBlastAction.h"
#include "managed/game/actions/SplashStrikeAction.h"
#include "managed/game/actions/SteadyStrikeAction.h"
#include "managed/game/actions/StrikeAndHurlAction.h"
#include "managed/game/actions/StrikeAndPushAction.h"
#include "managed/game/actions/StrikeAndScatterAction.h"
#include "managed/game/actions/StrikeAndWeakenAction.h"
#include "managed/game/actions/SweepStrikeAction.h"
#include "managed/game/actions/SweepTeamStrikeAction.h"
#include "managed/game/actions/TargetedPushStrikeAction.h"
#include "managed/game/actions/TramplingChargeAction.h"
#include "managed/game/actions/TwinAfflictStrikeAction.h"
#include "managed/game/actions/TwinCueStrikeAction.h"
#include "managed/game/actions/TwinTeamStrikeAction.h"
#include "managed/game/actions/WhirlSweepAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using Make = std::function<ActionScriptBase*(TessalyEngine::GameObject*)>;

template <class Action> Make Of()
{
    return [](TessalyEngine::GameObject* object) { return object->AddComponent<Action>(); };
}

// A battle of one acting unit with a side of two and seven foes too sturdy to fall: the acting unit uses
// each of the strikes once on the foe nearest it (every foe within two cells marked for the sweeps), each
// use through the whole perform routine, and the trampling charge last, with which it leaves.
class ActionBattle : public StrikeFamily
{
public:
    ActionBattle()
        : StrikeFamily({".........", ".A.....B.", "...C.....", "..a.@..D.", ".....E...", ".F.b...G.", "........."})
    {
        hub->partySize = hub->units->Count();
        for (const char* foe : {"A", "B", "C", "D", "E", "F", "G"})
            Info(foe)->maxHealth = Info(foe)->health = 100000;
        // The bonus lunge's roster member.
        auto* memberObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
        TeamMember* member = memberObject->AddComponent<TeamMember>();
        member->id = 11;
        member->actor = memberObject->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        owner->member = member;
    }

    GridUnit* NearestFoe()
    {
        GridUnit* nearest = nullptr;
        int32_t best = 1000;
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (unit->GetGroup() != 1)
                continue;
            const int32_t d = GridBoard::ManhattanDistance(TessalyEngine::Vector2(unit->cellX, unit->cellY),
                                                           TessalyEngine::Vector2(owner->cellX, owner->cellY));
            if (d < best)
            {
                best = d;
                nearest = unit;
            }
        }
        return nearest;
    }
    void MarkFoesNear()
    {
        owner->targetCells->Clear();
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (unit->GetGroup() == 1 &&
                GridBoard::ManhattanDistance(TessalyEngine::Vector2(unit->cellX, unit->cellY),
                                             TessalyEngine::Vector2(owner->cellX, owner->cellY)) <= 2)
                owner->targetCells->Add(TessalyEngine::Vector2(unit->cellX, unit->cellY));
        }
    }

    // The whole use of the action on the foe nearest the owner; false when it did not end.
    bool Perform(ActionScriptBase* action)
    {
        action->owner = owner;
        MarkFoesNear();
        GridUnit* foe = NearestFoe();
        used = false;
        performedAction = action;
        action->StartCoroutine(RunPerform(action, foe->cellX, foe->cellY).Get());
        const bool done =
            world.StepUntil([&] { return used || !TessalyEngine::Object::IsAlive(performedAction); }, 1500);
        Settle(60);
        return done;
    }
    pravix::Routine RunPerform(ActionScriptBase* action, float x, float y)
    {
        co_yield action->StartCoroutine(
            action->MakePerformRoutine(pravix::NewObject<StrikeRecord>(TessalyEngine::Vector2(x, y))).Get());
        used = true;
    }

    bool used = false;
    pravix::Ref<ActionScriptBase> performedAction;
};

TEST_F(ActionBattle, EveryStrikeOnceLeavesTheBoardConsistent)
{
    const std::vector<std::pair<const char*, Make>> actions = {
        {"snap", Of<SnapStrikeAction>()},
        {"deft", Of<DeftStrikeAction>()},
        {"hurl", Of<HurlStrikeAction>()},
        {"bash", Of<BashStrikeAction>()},
        {"batter", Of<BatterStrikeAction>()},
        {"double", Of<DoubleStrikeAction>()},
        {"impact", Of<ImpactStrikeAction>()},
        {"crushing impact", Of<CrushingImpactAction>()},
        {"shove", Of<ShoveStrikeAction>()},
        {"steady", Of<SteadyStrikeAction>()},
        {"lunge smash", Of<LungeSmashAction>()},
        {"draining", Of<DrainingStrikeAction>()},
        {"nudge", Of<NudgeStrikeAction>()},
        {"far knock", Of<FarKnockStrikeAction>()},
        {"bonus lunge", Of<BonusLungeStrikeAction>()},
        {"long knock", Of<LongKnockStrikeAction>()},
        {"snap knock", Of<SnapKnockStrikeAction>()},
        {"strike and push", Of<StrikeAndPushAction>()},
        {"strike and scatter", Of<StrikeAndScatterAction>()},
        {"targeted push", Of<TargetedPushStrikeAction>()},
        {"heavy", Of<HeavyStrikeAction>()},
        {"firm", Of<FirmStrikeAction>()},
        {"strike and hurl", Of<StrikeAndHurlAction>()},
        {"brisk", Of<BriskStrikeAction>()},
        {"lunge", Of<LungeStrikeAction>()},
        {"twin cue", Of<TwinCueStrikeAction>()},
        {"strike and weaken", Of<StrikeAndWeakenAction>()},
        {"whirl", Of<WhirlSweepAction>()},
        {"cleave", Of<CleaveSweepAction>()},
        {"arc", Of<ArcSweepAction>()},
        {"afflicting sweep", Of<AfflictingSweepAction>()},
        {"splash", Of<SplashStrikeAction>()},
        {"charge through", Of<ChargeThroughAction>()},
        {"dash through", Of<DashThroughAction>()},
        {"scatter sweep", Of<ScatterSweepAction>()},
        {"burst", Of<BurstStrikeAction>()},
        {"rampage", Of<RampageAction>()},
        {"area surge", Of<AreaSurgeAction>()},
        {"knock-back sweep", Of<KnockbackSweepAction>()},
        {"splash blast", Of<SplashBlastAction>()},
        {"gathering", Of<GatherUnitsAction>()},
        {"simple", Of<SimpleStrikeAction>()},
        {"slow knock-back", Of<SlowKnockbackStrikeAction>()},
        {"quick knock-back", Of<QuickKnockbackStrikeAction>()},
        {"twin afflict", Of<TwinAfflictStrikeAction>()},
        {"draining knock-back", Of<DrainingKnockbackAction>()},
        {"power", Of<PowerStrikeAction>()},
        {"marking", Of<MarkingStrikeAction>()},
        {"charge strike", Of<ChargeStrikeAction>()},
        {"shockwave", Of<ShockwaveAction>()},
        {"flurry", Of<FlurryStrikeAction>()},
        {"sweep strike", Of<SweepStrikeAction>()},
        {"mark targets", Of<MarkTargetsAction>()},
        {"line dash through", Of<LineDashThroughAction>()},
        {"rush", Of<RushAction>()},
        {"burst knock-back", Of<BurstKnockbackAction>()},
        {"barrage", Of<BarrageAction>()},
        {"sweep team strike", Of<SweepTeamStrikeAction>()},
        {"overhead team strike", Of<OverheadTeamStrikeAction>()},
        {"twin team strike", Of<TwinTeamStrikeAction>()},
        {"distance team strike", Of<DistanceTeamStrikeAction>()},
        {"lunge team strike", Of<LungeTeamStrikeAction>()},
        {"drop team strike", Of<DropTeamStrikeAction>()},
        {"plain team strike", Of<PlainTeamStrikeAction>()},
        {"trampling charge", Of<TramplingChargeAction>()},
    };
    const int32_t start = world.FramesRun();
    LogCapture log;
    for (const auto& [what, make] : actions)
    {
        ASSERT_TRUE(Perform(make(owner->GetGameObject()))) << what;
        EXPECT_EQ(0, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8())) << what;
        log.Clear();
        const Lines dump = Dump(9, 7);
        EXPECT_EQ(7u, dump.size()) << what << ": " << dump.back();
    }
    EXPECT_EQ(nullptr, Unit("Owner")) << "the trampling charge took it away";
    EXPECT_EQ(9, hub->units->Count());
    EXPECT_EQ(7u, Dump(9, 7).size());
    std::set<std::pair<float, float>> cells;
    for (int32_t i = 0; i < hub->units->Count(); i++)
        EXPECT_TRUE(cells.insert({(*hub->units)[i]->cellX, (*hub->units)[i]->cellY}).second) << "one unit a cell";
    EXPECT_LT(world.FramesRun() - start, 20000);
}
} // namespace
} // namespace Game
