#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/RosterMembers.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class Members : public ServicesTest
{
protected:
    // A member of the roster with a trait and an actor built here, nothing worn and no actions yet.
    TeamMember* Member(int32_t id, TessalyEngine::Color colour = TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1))
    {
        TeamMember* member = AddRosterMember(id);
        member->colour = colour;
        return member;
    }

    static ActionScriptBase* Action(TeamMember* member, int32_t tier, bool enabled, StatBlock* stats)
    {
        auto* action = Make<ActionScriptBase>("Passive");
        action->unlockLevel = tier;
        action->equipped = enabled;
        action->stats = stats;
        member->actions->Add(action);
        return action;
    }

    static MemberItem* Worn(TeamMember* member, int32_t slot)
    {
        auto* item = Make<MemberItem>("Blade");
        item->slot = slot;
        member->Equip(item);
        return item;
    }

    static std::vector<std::string> Enabled(TeamMember* member)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < member->actions->Count(); i++)
            if ((*member->actions)[i]->equipped)
                names.push_back((*member->actions)[i]->GetGameObject()->GetName()->ToUTF8());
        return names;
    }
};

TEST_F(Members, StatisticsAddTheActorsBlockAndRoundHalvesToEven)
{
    TeamMember* member = Member(0);
    TraitDefinition* trait = member->trait;
    StatBlock* actor = member->actor->stats;
    trait->baseAttack = 10;
    trait->baseMax = 25;
    trait->baseMove = 3;
    actor->pointsE = 2;
    actor->pointsF = 1;
    EXPECT_EQ(member->GetMoveRange(), 5);
    EXPECT_EQ(member->GetSupportRadius(), 3);

    struct Case
    {
        float percent;
        int32_t attack;
    };
    for (Case c : {Case{0.25f, 12}, Case{0.35f, 14}, Case{0, 10}})
    {
        actor->percentA = c.percent;
        EXPECT_EQ(member->GetAttackValue(), c.attack) << c.percent;
    }

    // The profile's health percentage counts the member's own actor too.
    actor->percentD = 0.1f;
    EXPECT_EQ(member->GetMaxValue(), 28);

    trait->baseRate = trait->baseRateA = trait->baseRateB = trait->baseRateC = 0.9f;
    actor->rateA = actor->rateB = actor->rateD = actor->rateC = 0.5f;
    EXPECT_FLOAT_EQ(member->GetRateValue(), 0.95f);
    EXPECT_FLOAT_EQ(member->GetRateA(), 1.0f);
    EXPECT_FLOAT_EQ(member->GetRateB(), 1.0f);
    EXPECT_FLOAT_EQ(member->GetRateC(), 1.4f) << "the one rate without a cap";

    EXPECT_THROW(member->GetIntBonus(Str("percentA")), pravix::InvalidCastException*) << "a fraction read as points";
}

TEST_F(Members, AnEnabledActionCountsFromItsTierAndAWornItemAtOnce)
{
    TeamMember* member = Member(0);
    auto* passive = pravix::NewObject<StatBlock>();
    passive->pointsE = 4;
    Action(member, 3, true, passive);
    Action(member, 0, false, passive);
    for (int32_t stage : {2, 3})
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), stage);
        EXPECT_EQ(member->GetMoveRange(), stage < 3 ? 0 : 4) << stage;
    }

    MemberItem* blade = Worn(member, 0);
    blade->baseStats = pravix::NewObject<StatBlock>();
    blade->baseStats->pointsE = 1;
    EXPECT_EQ(member->GetMoveRange(), 5);
    EXPECT_EQ(blade->ownerIndex, 0);

    MemberItem* axe = Worn(member, 0);
    EXPECT_EQ(blade->ownerIndex, -1);
    EXPECT_EQ(member->equipment->Get(0).Get(), axe);
    EXPECT_EQ(member->Equip(blade), axe) << "the item worn before is returned";
    EXPECT_EQ(axe->ownerIndex, -1);
    EXPECT_EQ(member->Equip(blade), blade) << "the same item again is the slot's only item";
    EXPECT_EQ(member->equipment->Count(), 1);
}

TEST_F(Members, LooksComeFromTheWornItemsOfTheFirstThreeSlots)
{
    TeamMember* member = Member(0);
    EXPECT_EQ(member->GetLookOfSlot1(), 0);
    Worn(member, 1)->look = 3;
    Worn(member, 2)->look = 5;
    EXPECT_EQ(member->GetLookOfSlot0(), 0);
    EXPECT_EQ(member->GetLookOfSlot1(), 3);
    EXPECT_EQ(member->GetLookOfSlot2(), 5);
}

TEST_F(Members, MembersOfOneColourAreShadedByTheirNumber)
{
    const TessalyEngine::Color shared(0.5f, 0.25f, 1.0f, 0.3f);
    struct Case
    {
        int32_t id;
        float shade;
    };
    for (Case c : {Case{0, 0.96f}, Case{1, 1.04f}, Case{2, 1.08f}, Case{4, 0.92f}, Case{3, 1.0f}})
    {
        PlayerProfile::Instance()->roster->Clear();
        Member(7, shared);
        TeamMember* member = Member(c.id, shared);
        Member(8, TessalyEngine::Color(0, 1, 0, 1));
        const TessalyEngine::Color colour = member->GetDisplayColor();
        EXPECT_NEAR(colour.r, 0.5f * c.shade, 1e-5f) << c.id;
        EXPECT_NEAR(colour.b, 1.0f * c.shade, 1e-5f) << c.id;
        EXPECT_FLOAT_EQ(colour.a, 1.0f) << c.id;
    }
    EXPECT_TRUE(TessalyEngine::Color::Equal(Member(9, shared)->GetDisplayColor(), TessalyEngine::Color(1, 1, 1, 1)));
}

// The fixture's trait "Brave" has tier-1 actions Dash and Feint, tier-2 Guard and Lunge, and Stance of tier
// 0; every member has the common action Rest.
TEST_F(Members, StartingTakesTheWornItemsAndOneActionPerTier)
{
    GameDataStore* store = GameDataStore::Instance();
    store->SetBool(Str("memberAction1_Dash"), true);
    store->SetBool(Str("memberAction1_Feint"), true);
    auto* member = Make<TeamMember>("member");
    member->id = 1;
    member->SetTrait(Str("Brave"));
    auto* worn = Make<MemberItem>("Shield");
    worn->ownerIndex = 1;
    worn->slot = 3;
    auto* other = Make<MemberItem>("Spare");
    other->ownerIndex = 2;
    PlayerProfile::Instance()->inventory->Add(other);
    PlayerProfile::Instance()->inventory->Add(worn);
    world.Step();

    EXPECT_EQ(member->equipment->Count(), 1);
    EXPECT_EQ(member->equipment->Get(3).Get(), worn);
    EXPECT_EQ(Enabled(member), (std::vector<std::string>{"Rest", "Dash", "Guard", "Stance"}))
        << "Feint's stored flag comes after Dash's; Guard is the first of its tier";
    EXPECT_TRUE(store->GetBool(Str("memberAction1_Guard")));
    EXPECT_EQ((*member->actions)[1]->GetTransform()->GetParent(), member->GetTransform());

    member->SelectAction(Str("Lunge"));
    EXPECT_EQ(Enabled(member), (std::vector<std::string>{"Rest", "Dash", "Lunge", "Stance"}));
    EXPECT_FALSE(store->GetBool(Str("memberAction1_Guard")));
    EXPECT_TRUE(store->GetBool(Str("memberAction1_Lunge")));
    member->SelectAction(Str("Nothing"));
    EXPECT_EQ(Enabled(member).size(), 4u) << "an unknown name changes nothing";
}
// A member restored from the store this frame has not started: what it wears is taken from the inventory before
// the new item goes on, so the item it replaces comes back and its start finds the same equipment.
TEST_F(Members, AMemberEquippedBeforeItsFirstFrameReplacesWhatTheInventorySaysItWears)
{
    auto* member = Make<TeamMember>("member");
    member->id = 1;
    member->SetTrait(Str("Brave"));
    auto* cap = Make<MemberItem>("Cap");
    cap->ownerIndex = 1;
    cap->slot = 0;
    PlayerProfile::Instance()->inventory->Add(cap);
    auto* helm = Make<MemberItem>("Helm");
    helm->slot = 0;
    PlayerProfile::Instance()->inventory->Add(helm);

    EXPECT_EQ(member->GetGrantedActionValue(), 0) << "nothing is worn in the action slot before the first frame";
    EXPECT_EQ(member->Equip(helm), cap);
    EXPECT_EQ(cap->ownerIndex, -1);
    world.Step();
    EXPECT_EQ(member->equipment->Count(), 1);
    EXPECT_EQ(member->equipment->Get(0).Get(), helm);
}
} // namespace
} // namespace Game
