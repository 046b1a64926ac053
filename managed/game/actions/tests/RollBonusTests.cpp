#include <gtest/gtest.h>

#include "managed/game/actions/JointAssaultAction.h"
#include "managed/game/actions/tests/ActionBoardFixture.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
// The profile's bonus sum carries the stats of a roster member's actor.
StatBlock* AddBonusMember()
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
    TeamMember* member = object->AddComponent<TeamMember>();
    member->actor = object->AddComponent<ActorDefinition>();
    member->actor->stats = pravix::NewObject<StatBlock>();
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    PlayerProfile::Instance()->roster->Add(member);
    return member->actor->stats;
}

// Every chance below is 0 or above 1, so each row's outcome is certain whatever the seeded draws: a bonus
// that applies makes the roll, one that does not leaves it impossible.
TEST_F(ActionBase, TheRollsAddTheProfilesBonusesWhereTheyApply)
{
    struct
    {
        const char* what;
        bool foeTarget;
        int32_t ownerGroup, targetHealth;
        float dodgeBonus, lowHealthBonus, counterBonus;
        bool dodged, countered;
    } const cases[] = {
        {"the dodge bonus helps a target of group 1", true, 0, 50, 1.5f, 0, 0, true, false},
        {"but not one of group 0", false, 0, 50, 1.5f, 0, 0, false, false},
        {"a unit of group 1 striking one below a quarter of its health", true, 1, 12, 0, 1.5f, 0, true, false},
        {"the low-health bonus for a target of either group", false, 1, 12, 0, 1.5f, 0, true, false},
        {"a quarter of its health is not below a quarter", true, 1, 13, 0, 1.5f, 0, false, false},
        {"a unit of group 0 gives no low-health bonus", true, 0, 12, 0, 1.5f, 0, false, false},
        {"the counter bonus helps a target of group 1", true, 0, 50, 0, 0, 1.5f, false, true},
        {"but not one of group 0", false, 0, 50, 0, 0, 1.5f, false, false},
    };
    StatBlock* bonus = AddBonusMember();
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->lowHealthThreatCut = 0;
    action->canBeDodged = true;
    action->canBeCountered = true;
    for (const auto& c : cases)
    {
        const float x = c.foeTarget ? 6 : 3;
        const float y = c.foeTarget ? 4 : 3;
        GridUnit* target = UnitAt(x, y);
        target->GetInfo()->health = c.targetHealth;
        target->rateB = 0;
        actor->GetInfo()->group = c.ownerGroup;
        bonus->extra18 = c.dodgeBonus;
        bonus->extra20 = c.counterBonus;
        profile->lowHealthChanceBonus = c.lowHealthBonus;
        Perform(action, x, y);
        EXPECT_EQ(c.dodged, action->dodged) << c.what;
        EXPECT_EQ(c.countered, action->countered) << c.what;
    }
}

// The lone owner '@' beside the target X.
class AssaultLowHealth : public StrikeFamily
{
protected:
    AssaultLowHealth() : StrikeFamily({"@X."})
    {
        for (const char* pose : {"assault_01", "assault_02", "assault_03"})
            AddNumberedFrames(atlas, pose, 4);
        owner->rateA = 0;
        owner->GetInfo()->group = 1;
        PlayerProfile::Instance()->lowHealthThreatCut = 0;
        PlayerProfile::Instance()->lowHealthChanceBonus = 1.5f;
    }
};

TEST_F(AssaultLowHealth, TheJointAssaultsDodgeTakesTheLowHealthChanceBonus)
{
    for (const auto& [health, dodged] : {std::pair{12, true}, std::pair{13, false}})
    {
        Info("X")->health = health;
        JointAssaultAction* used = Use<JointAssaultAction>(1, 0);
        Transcript(used);
        EXPECT_EQ(dodged, used->dodged) << health << " of 50";
        Settle();
        Info("X")->health = 50;
    }
}
} // namespace
} // namespace Game
