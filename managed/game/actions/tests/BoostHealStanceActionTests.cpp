#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/ChargeReactionAction.h"
#include "managed/game/actions/EmpowerAction.h"
#include "managed/game/actions/FortifyAction.h"
#include "managed/game/actions/HexAction.h"
#include "managed/game/actions/MassHealAction.h"
#include "managed/game/actions/SecondWindAction.h"
#include "managed/game/actions/SquadRallyAction.h"
#include "managed/game/actions/StanceToggleAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class BoostHealStance : public SupportActions
{
protected:
    BoostHealStance()
    {
        for (const char* animation : {"wind_up", "second_wind", "mass_heal", "fortify"})
            AddFrames(animation);
        world.Step();
        lines().clear();
        ActionSteps::stepWatcher = [](const std::string& line) { lines().push_back(line); };
    }
    ~BoostHealStance() override { ActionSteps::stepWatcher = nullptr; }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> noted;
        return noted;
    }
    static bool Noted(const std::string& line)
    {
        for (const std::string& noted : lines())
            if (noted == line)
                return true;
        return false;
    }

    // A computer unit on the free cell.
    void Foe(int32_t x, int32_t y) { Occupy(x, y, 'H'); }

    template <class Effect> std::vector<Effect*> EffectsOn(GridUnit* unit)
    {
        std::vector<Effect*> found;
        auto* all = unit->template CollectComponents<Effect>();
        for (int32_t i = 0; i < all->Length(); i++)
            found.push_back((*all)[i]);
        return found;
    }
};

// 0.15 of the maximum, truncated: a maximum of 6 heals 0 and leaves the health as it was.
TEST_F(BoostHealStance, SecondWindHealsItsShareOfTheOwnMaximumThenBoosts)
{
    struct
    {
        int32_t maximum, health, expected;
    } const cases[] = {{37, 10, 15}, {6, 2, 2}, {37, 35, 37}};
    for (const auto& c : cases)
    {
        actor->GetInfo()->maxHealth = c.maximum;
        actor->GetInfo()->health = c.health;
        auto* used = Use<SecondWindAction>();
        RunScript(used);
        EXPECT_EQ(c.expected, actor->GetInfo()->health) << c.maximum << " from " << c.health;
        std::vector<RecoveryBoostEffect*> boosts = EffectsOn<RecoveryBoostEffect>(actor);
        ASSERT_EQ(1u, boosts.size());
        EXPECT_FLOAT_EQ(0.3f, boosts[0]->factor);
        EXPECT_EQ(3, boosts[0]->turnsLeft);
        EXPECT_FALSE(boosts[0]->isHarmful);
        TessalyEngine::Object::DestroyImmediate(boosts[0]);
        TessalyEngine::Object::DestroyImmediate(used);
    }
    EXPECT_TRUE(Noted("reaction line 31"));
}

// Each marked unit heals by 30 % of its own maximum, and the next heal waits for the reactions to the last.
TEST_F(BoostHealStance, MassHealHealsEachMarkedUnitInTurn)
{
    struct
    {
        Vector2 cell;
        int32_t maximum, expected;
    } const marked[] = {{Vector2(3, 3), 25, 8}, {Vector2(2, 4), 40, 13}, {Vector2(4, 4), 9, 3}};
    for (const auto& m : marked)
    {
        Health(m.cell.x, m.cell.y, m.maximum, 1);
        actor->targetCells->Add(m.cell);
    }
    ReactionProbe::Notes().clear();
    auto* probe = actor->GetGameObject()->AddComponent<ReactionProbe>();
    probe->Listen();
    probe->reactions = 1;
    probe->reactionFrames = 30;
    world.Step();
    RunScript(Use<MassHealAction>());
    for (const auto& m : marked)
    {
        GridUnit* healed = UnitAt(m.cell.x, m.cell.y);
        EXPECT_EQ(m.expected, healed->GetInfo()->health) << m.maximum;
        std::vector<RecoveryBoostEffect*> boosts = EffectsOn<RecoveryBoostEffect>(healed);
        ASSERT_EQ(1u, boosts.size()) << m.maximum;
        EXPECT_FLOAT_EQ(0.3f, boosts[0]->factor);
        EXPECT_EQ(3, boosts[0]->turnsLeft);
    }
    const std::vector<ReactionProbe::Note>& notes = ReactionProbe::Notes();
    ASSERT_EQ(3u, notes.size());
    for (size_t i = 1; i < notes.size(); i++)
    {
        EXPECT_EQ("healed", notes[i].event);
        EXPECT_GE(notes[i].frame - notes[i - 1].frame, 30) << "heal " << i << " began before the reactions ended";
    }
}

// One boost for the target and one for each computer unit on the eight cells around it.
TEST_F(BoostHealStance, SquadRallyBoostsTheActorOncePerRalliedUnit)
{
    struct
    {
        std::vector<Vector2> foes;
        size_t expected;
    } const cases[] = {{{}, 2}, {{Vector2(2, 3), Vector2(4, 3)}, 4}};
    for (const auto& c : cases)
    {
        for (const Vector2& foe : c.foes)
            Foe(static_cast<int32_t>(foe.x), static_cast<int32_t>(foe.y));
        auto* used = UseOn<SquadRallyAction>(3, 3);
        RunScript(used);
        std::vector<RecoveryBoostEffect*> boosts = EffectsOn<RecoveryBoostEffect>(actor);
        EXPECT_EQ(c.expected, boosts.size());
        for (RecoveryBoostEffect* boost : boosts)
        {
            EXPECT_FLOAT_EQ(0.3f, boost->factor);
            EXPECT_EQ(3, boost->turnsLeft);
            TessalyEngine::Object::DestroyImmediate(boost);
        }
        TessalyEngine::Object::DestroyImmediate(used);
    }
}

TEST_F(BoostHealStance, TargetAndSelfEffectsCarryTheirSettings)
{
    actor->GetInfo()->group = 1;
    RunScript(UseOn<EmpowerAction>(3, 3));
    auto* empowered = UnitAt(3, 3)->GetComponent<EmpowermentEffect>();
    ASSERT_NE(nullptr, empowered);
    EXPECT_FLOAT_EQ(1.0f, empowered->powerScale);
    EXPECT_EQ(2, empowered->moveBonus);
    EXPECT_EQ(3, empowered->turnsLeft);
    EXPECT_EQ(1, empowered->tickPhase);
    EXPECT_FALSE(empowered->isHarmful);

    RunScript(UseOn<HexAction>(6, 4));
    auto* hexed = UnitAt(6, 4)->GetComponent<HexEffect>();
    ASSERT_NE(nullptr, hexed);
    EXPECT_FLOAT_EQ(0.5f, hexed->factor);
    EXPECT_EQ(2, hexed->turnsLeft);
    EXPECT_TRUE(hexed->isHarmful);
    EXPECT_TRUE(Noted("reaction line 55"));

    RunScript(Use<FortifyAction>());
    auto* guard = actor->GetComponent<FortifyGuardEffect>();
    auto* boost = actor->GetComponent<RecoveryBoostEffect>();
    ASSERT_NE(nullptr, guard);
    ASSERT_NE(nullptr, boost);
    EXPECT_EQ(3, guard->turnsLeft);
    EXPECT_FLOAT_EQ(0.15f, guard->evasionBonus) << "its class's own strength";
    EXPECT_FLOAT_EQ(0.3f, boost->factor);
    EXPECT_EQ(3, boost->turnsLeft);
    EXPECT_EQ("animation idle then idle", lines().back());
}

TEST_F(BoostHealStance, StanceToggleAddsTheStanceOnceThenSwitchesItsMode)
{
    RunScript(Use<StanceToggleAction>());
    std::vector<KillRewardStanceEffect*> stances = EffectsOn<KillRewardStanceEffect>(actor);
    ASSERT_EQ(1u, stances.size());
    KillRewardStanceEffect* stance = stances[0];
    EXPECT_FALSE(stance->countsDown);
    EXPECT_EQ(0, stance->tickPhase);
    EXPECT_FALSE(Noted("reaction line 128") || Noted("reaction line 129")) << "no line before the first stance";
    EXPECT_EQ(1, static_cast<int>(std::count(lines().begin(), lines().end(), "stance toggled")));
    const int32_t firstMode = stance->mode;

    for (int32_t use = 0; use < 2; use++)
    {
        const int32_t before = stance->mode;
        lines().clear();
        RunScript(Use<StanceToggleAction>());
        EXPECT_EQ(1u, EffectsOn<KillRewardStanceEffect>(actor).size());
        EXPECT_NE(before, stance->mode);
        EXPECT_TRUE(Noted(before == 1 ? "reaction line 128" : "reaction line 129")) << "mode " << before;
        EXPECT_TRUE(Noted("stance toggled"));
    }
    EXPECT_EQ(firstMode, stance->mode);
}

class ChargeReaction : public BoostHealStance
{
protected:
    ChargeReaction()
    {
        actor->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        for (int32_t charge : {1, 6})
        {
            ActionScriptBase* held = Use<ActionScriptBase>();
            held->charge = charge;
            held->cooldown = charge;
            actor->actions->Add(held);
        }
        reaction = Use<ChargeReactionAction>();
    }

    void Member(int32_t rate)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
        auto* member = object->AddComponent<TeamMember>();
        member->trait = object->AddComponent<TraitDefinition>();
        member->trait->baseCharge = rate;
        member->actor = object->AddComponent<ActorDefinition>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        actor->member = member;
    }

    std::vector<int32_t> Charges() { return {(*actor->actions)[0]->charge, (*actor->actions)[1]->charge}; }
    std::vector<int32_t> Cooldowns() { return {(*actor->actions)[0]->cooldown, (*actor->actions)[1]->cooldown}; }

    ChargeReactionAction* reaction = nullptr;
};

TEST_F(ChargeReaction, ChargesEveryActionByTheMembersStatAndLowersTheCount)
{
    Member(4);
    const int32_t stat = actor->member->GetScaledStat();
    ASSERT_GT(stat, 0);
    actor->pendingReactions = 2;
    reaction->StartReaction(actor, reaction);
    reaction->StartReaction(actor, reaction);
    world.Step();
    EXPECT_EQ((std::vector<int32_t>{1 + 2 * stat, 6 + 2 * stat}), Charges());
    EXPECT_EQ(2, actor->pendingReactions);
    EXPECT_EQ(reaction, reaction->linkedObject.Get());
}

// The memberless kind counts its cooldowns down instead; a unit without a member charges by 0; an event of
// another unit starts nothing.
TEST_F(ChargeReaction, OtherUnitsAndMemberlessUnits)
{
    reaction->StartReaction(UnitAt(3, 3), reaction);
    EXPECT_EQ(0, actor->pendingReactions);
    EXPECT_EQ(nullptr, reaction->linkedObject.Get());
    EXPECT_EQ(0u, lines().size());

    reaction->StartReaction(actor, reaction);
    world.Step();
    EXPECT_EQ((std::vector<int32_t>{1, 6}), Charges()) << "no member: by 0";
    EXPECT_EQ(0, actor->pendingReactions);

    Member(4);
    actor->memberId = GridUnit::kMemberlessId;
    reaction->StartReaction(actor, reaction);
    world.Step();
    EXPECT_EQ((std::vector<int32_t>{1, 6}), Charges());
    EXPECT_EQ((std::vector<int32_t>{0, 5}), Cooldowns());
    EXPECT_EQ(0, actor->pendingReactions);
}

TEST_F(ChargeReaction, AFailingChargeStillLowersTheCount)
{
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");

    Member(4);
    actor->actions = nullptr;
    actor->pendingReactions = 3;
    reaction->StartReaction(actor, reaction);
    world.Step();
    EXPECT_EQ(3, actor->pendingReactions);
}
} // namespace
} // namespace Game
