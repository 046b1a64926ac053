#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "managed/game/actions/BashStrikeAction.h"
#include "managed/game/actions/BatterStrikeAction.h"
#include "managed/game/actions/BonusLungeStrikeAction.h"
#include "managed/game/actions/BriskStrikeAction.h"
#include "managed/game/actions/CrushingImpactAction.h"
#include "managed/game/actions/DeftStrikeAction.h"
#include "managed/game/actions/DoubleStrikeAction.h"
#include "managed/game/actions/FarKnockStrikeAction.h"
#include "managed/game/actions/FirmStrikeAction.h"
#include "managed/game/actions/HeavyStrikeAction.h"
#include "managed/game/actions/HurlStrikeAction.h"
#include "managed/game/actions/ImpactStrikeAction.h"
#include "managed/game/actions/LongKnockStrikeAction.h"
#include "managed/game/actions/LungeSmashAction.h"
#include "managed/game/actions/LungeStrikeAction.h"
#include "managed/game/actions/NudgeStrikeAction.h"
#include "managed/game/actions/ShoveStrikeAction.h"
#include "managed/game/actions/SnapKnockStrikeAction.h"
#include "managed/game/actions/SnapStrikeAction.h"
#include "managed/game/actions/SteadyStrikeAction.h"
#include "managed/game/actions/StrikeAndHurlAction.h"
#include "managed/game/actions/StrikeAndPushAction.h"
#include "managed/game/actions/StrikeAndWeakenAction.h"
#include "managed/game/actions/TargetedPushStrikeAction.h"
#include "managed/game/actions/TwinCueStrikeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
// What each strike takes from a target of 50 health standing beside the owner, over forced rolls: the owner's
// attack bounds are equal but for the exclusive upper one.
class StrikeDamage : public StrikeFamily
{
protected:
    struct Case
    {
        const char* what;
        std::function<ActionScriptBase*(StrikeDamage&)> use;
        int32_t low;
        bool critical, dodged;
        int32_t dealt;
        // Whether the target may leave its cell.
        bool pushes;
    };

    template <class Action> static std::function<ActionScriptBase*(StrikeDamage&)> Plain()
    {
        return [](StrikeDamage& f) { return f.Use<Action>(1, 0); };
    }

    // The owner as a roster member whose two strike bonuses are the given fractions.
    void Member(float bonus, float extraBonus)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
        TeamMember* member = object->AddComponent<TeamMember>();
        // Past the ids whose members build their own gear on start.
        member->id = 11;
        member->actor = object->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->actor->stats->extra02 = extraBonus;
        member->actor->stats->extra03 = bonus;
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        owner->member = member;
    }
    static ActionScriptBase* BonusLunge(StrikeDamage& f, float factor)
    {
        auto* lunge = f.Use<BonusLungeStrikeAction>(1, 0);
        if (factor != 0)
            lunge->damageFactor = factor;
        return lunge;
    }

    void Check(const Case& c)
    {
        GridUnit* target = Unit("X");
        target->PlaceOnCell(1, 0);
        target->GetInfo()->health = 50;
        owner->attackValue = c.low;
        owner->attackValueB = c.low + 1;
        ActionScriptBase* used = c.use(*this);
        used->critical = c.critical;
        used->dodged = c.dodged;
        ASSERT_TRUE(Run(used)) << c.what;
        Settle();
        EXPECT_EQ(c.dealt, 50 - target->GetInfo()->health) << c.what;
        if (!c.pushes)
        {
            EXPECT_EQ(1.0f, target->cellX) << c.what << ": pushed nobody";
        }
    }
};

TEST_F(StrikeDamage, EachStrikeDealsItsShareOfTheRoll)
{
    const Case cases[] = {
        {"a critical snap doubles", Plain<SnapStrikeAction>(), 10, true, false, 20, false},
        {"a double strike doubles by its factor", Plain<DoubleStrikeAction>(), 10, false, false, 20, false},
        {"a double strike's critical adds nothing", Plain<DoubleStrikeAction>(), 10, true, false, 20, false},
        {"a critical shove adds nothing", Plain<ShoveStrikeAction>(), 10, true, false, 10, true},
        {"a steady strike pays the lower bound on a critical", Plain<SteadyStrikeAction>(), 10, true, false, 10, false},
        {"a steady strike pays it on a dodge too", Plain<SteadyStrikeAction>(), 10, false, true, 10, false},
        {"a dodged hurl", Plain<HurlStrikeAction>(), 10, false, true, 0, false},
        {"a dodged bash", Plain<BashStrikeAction>(), 10, false, true, 0, false},
        {"a dodged batter", Plain<BatterStrikeAction>(), 10, false, true, 0, false},
        {"an impact", Plain<ImpactStrikeAction>(), 10, false, false, 10, true},
        {"a critical crushing impact", Plain<CrushingImpactAction>(), 10, true, false, 20, true},
        {"a deft strike", Plain<DeftStrikeAction>(), 10, false, false, 10, false},
        {"a lunge smash of 7 pays 10.5 truncated", Plain<LungeSmashAction>(), 7, false, false, 10, false},
        {"a lunge smash's critical adds nothing", Plain<LungeSmashAction>(), 7, true, false, 10, false},
        {"a bonus lunge scales by 1 + 0.25 + 0.1", [](StrikeDamage& f) { return BonusLunge(f, 1.0f); }, 10, false,
         false, 13, false},
        {"a bonus lunge without a factor", [](StrikeDamage& f) { return BonusLunge(f, 0); }, 10, false, false, 0,
         false},
        {"a critical nudge doubles", Plain<NudgeStrikeAction>(), 10, true, false, 20, true},
        {"a critical far knock doubles", Plain<FarKnockStrikeAction>(), 10, true, false, 20, true},
        {"a dodged far knock", Plain<FarKnockStrikeAction>(), 10, false, true, 0, false},
        {"a long knock", Plain<LongKnockStrikeAction>(), 10, false, false, 10, true},
        {"a dodged snap knock", Plain<SnapKnockStrikeAction>(), 10, false, true, 0, false},
        {"a strike and push of 3 at 0.3 is 0, neither damage nor heal", Plain<StrikeAndPushAction>(), 3, true, false, 0,
         true},
        {"a heavy strike ignores the critical", Plain<HeavyStrikeAction>(), 10, true, false, 15, false},
        {"a firm strike", Plain<FirmStrikeAction>(), 10, false, false, 12, false},
        {"a targeted push ignores the dodge", Plain<TargetedPushStrikeAction>(), 10, false, true, 3, true},
        {"a critical strike and hurl doubles", Plain<StrikeAndHurlAction>(), 10, true, false, 20, true},
        {"a critical brisk strike doubles", Plain<BriskStrikeAction>(), 10, true, false, 20, false},
        {"a dodged lunge strike", Plain<LungeStrikeAction>(), 10, false, true, 0, false},
        {"a critical twin cue doubles", Plain<TwinCueStrikeAction>(), 10, true, false, 20, false},
        {"a dodged strike and weaken", Plain<StrikeAndWeakenAction>(), 10, false, true, 0, false},
    };
    Member(0.1f, 0.25f);
    for (const Case& c : cases)
        Check(c);
}
} // namespace
} // namespace Game
