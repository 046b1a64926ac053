#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "managed/game/effects/ActionStateShiftEffect.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/AttackBoostEffect.h"
#include "managed/game/effects/DefenceBoostEffect.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/EvasionBoostEffect.h"
#include "managed/game/effects/FlatDefenceEffect.h"
#include "managed/game/effects/FormationGuardEffect.h"
#include "managed/game/effects/GuardEffect.h"
#include "managed/game/effects/HeavyAttackBoostEffect.h"
#include "managed/game/effects/HobbleEffect.h"
#include "managed/game/effects/PlainDefenceBoostEffect.h"
#include "managed/game/effects/PlainEvasionBoostEffect.h"
#include "managed/game/effects/ProvokeEffect.h"
#include "managed/game/effects/ReachBoostEffect.h"
#include "managed/game/effects/SapEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/effects/StunEffect.h"
#include "managed/game/effects/VitalGuardEffect.h"
#include "managed/game/effects/WeakenEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

// A party unit with attack 5-9, move 3, defence 8, evasion 0.2, critical 0.5, counter 0.4 and 100 health,
// three actions, and a computer unit drawn to it by 1.
class StatisticEffects : public EffectBattle
{
protected:
    StatisticEffects()
    {
        unit = Unit("Hero", 0, 2, 2, 100);
        unit->attackValue = 5;
        unit->attackValueB = 9;
        unit->rateA = 0.5f;
        unit->rateB = 0.4f;
        Info(unit)->defence = 8;
        Info(unit)->evasion = 0.2f;
        // Three actions of reach 1.
        for (int32_t i = 0; i < 3; i++)
        {
            ActionScriptBase* action = unit->GetGameObject()->AddComponent<ActionScriptBase>();
            action->range = 1;
            unit->actions->Add(action);
        }
        foe = Unit("Foe", 1, 8, 8);
        entry = Threat(foe, unit, 1.0f);
    }

    // The unit's numbers in one line.
    std::string Numbers()
    {
        char text[256];
        ActionResolver* info = Info(unit);
        std::snprintf(text, sizeof text, "atk %d-%d move %d def %d eva %.2f crit %.2f ctr %.2f threat %.2f",
                      unit->attackValue, unit->attackValueB, unit->moveRange, info->defence, info->evasion, unit->rateA,
                      unit->rateB, entry->weight);
        std::string line = text;
        for (int32_t i = 0; i < unit->actions->Count(); i++)
        {
            ActionScriptBase* action = (*unit->actions)[i];
            std::snprintf(text, sizeof text, " [%.0f %d]", action->range, action->actionState);
            line += text;
        }
        return line;
    }

    pravix::Ref<GridUnit> unit;
    pravix::Ref<GridUnit> foe;
    pravix::Ref<ThreatEntry> entry;
};

template <class T> std::function<UnitEffectBase*(ActionResolver*)> Add(std::function<void(T*)> set = nullptr)
{
    return [set](ActionResolver* info)
    {
        T* effect = info->AddEffect<T>(0, 1, false);
        if (set)
            set(effect);
        return effect;
    };
}

// Each effect on a unit of the base numbers, and the numbers while it lasts.
struct EffectCase
{
    const char* what;
    std::function<void(GridUnit*)> prepare;
    std::function<UnitEffectBase*(ActionResolver*)> add;
    const char* during;
};

const EffectCase kEffectCases[] = {
    {"empower 5-9 gives 8-14 and one more cell", nullptr, Add<EmpowerEffect>(),
     "atk 8-14 move 4 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"attack boost 0.5 truncates 7.5 to 7", nullptr,
     Add<AttackBoostEffect>([](AttackBoostEffect* e) { e->factor = 0.5f; }),
     "atk 7-13 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"heavy boost defaults to 0.6", nullptr, Add<HeavyAttackBoostEffect>(),
     "atk 8-14 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"reach boost adds three cells to every action", nullptr,
     Add<ReachBoostEffect>([](ReachBoostEffect* e) { e->factor = 0.5f; }),
     "atk 7-13 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [4 0] [4 0] [4 0]"},
    {"slow takes 0.3 of the attack and a cell", nullptr, Add<SlowEffect>(),
     "atk 3-6 move 2 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"slow of power scale 1 has nothing to divide by at its end", nullptr,
     Add<SlowEffect>([](SlowEffect* e) { e->powerScale = 1.0f; }),
     "atk 0-0 move 2 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"weaken takes its power scale", nullptr, Add<WeakenEffect>([](WeakenEffect* e) { e->powerScale = 0.5f; }),
     "atk 2-4 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"hobble 5 on move 4 leaves 1", [](GridUnit* u) { u->moveRange = 4; },
     Add<HobbleEffect>([](HobbleEffect* e) { e->movePenalty = 5; }),
     "atk 5-9 move 1 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"guard raises the counter chance past 1 and the threat by 0.5", nullptr, Add<GuardEffect>(),
     "atk 5-9 move 3 def 8 eva 0.35 crit 0.50 ctr 1.40 threat 1.50 [1 0] [1 0] [1 0]"},
    {"armour break takes the defence", nullptr, Add<ArmourBreakEffect>(),
     "atk 5-9 move 3 def 0 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"sap lowers evasion and counter by their factors", nullptr,
     Add<SapEffect>(
         [](SapEffect* e)
         {
             e->evasionFactor = 0.5f;
             e->counterFactor = 0.25f;
         }),
     "atk 5-9 move 3 def 8 eva 0.10 crit 0.50 ctr 0.30 threat 1.00 [1 0] [1 0] [1 0]"},
    {"stun with flag 0 also takes the critical chance", [](GridUnit* u) { u->effectFlags->Add(0); }, Add<StunEffect>(),
     "atk 5-9 move 3 def 8 eva 0.00 crit 0.00 ctr 0.00 threat 1.00 [1 0] [1 0] [1 0]"},
    {"stun without flag 0 keeps the critical chance", [](GridUnit* u) { u->effectFlags->Add(2); }, Add<StunEffect>(),
     "atk 5-9 move 3 def 8 eva 0.00 crit 0.50 ctr 0.00 threat 1.00 [1 0] [1 0] [1 0]"},
    {"state shift readies 7 and 9 as 0 and 2",
     [](GridUnit* u)
     {
         const int32_t states[] = {7, 3, 9};
         for (int32_t i = 0; i < 3; i++)
             (*u->actions)[i]->actionState = states[i];
     },
     Add<ActionStateShiftEffect>(), "atk 5-9 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 3] [1 2]"},
    {"defence boost of factor 0 adds the flat bonus", nullptr,
     Add<DefenceBoostEffect>([](DefenceBoostEffect* e) { e->flatBonus = 10; }),
     "atk 5-9 move 3 def 18 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"defence boost of factor 0.25 adds both", nullptr,
     Add<DefenceBoostEffect>(
         [](DefenceBoostEffect* e)
         {
             e->factor = 0.25f;
             e->flatBonus = 10;
         }),
     "atk 5-9 move 3 def 20 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"the plain defence boost alike", nullptr,
     Add<PlainDefenceBoostEffect>(
         [](PlainDefenceBoostEffect* e)
         {
             e->factor = 0.25f;
             e->flatBonus = 10;
         }),
     "atk 5-9 move 3 def 20 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"vital guard on 100 health and defence 3 gives 10", [](GridUnit* u) { u->GetInfo()->defence = 3; },
     Add<VitalGuardEffect>(), "atk 5-9 move 3 def 10 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"flat defence adds 40", nullptr, Add<FlatDefenceEffect>(),
     "atk 5-9 move 3 def 48 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"evasion boost multiplies", nullptr, Add<EvasionBoostEffect>([](EvasionBoostEffect* e) { e->factor = 0.5f; }),
     "atk 5-9 move 3 def 8 eva 0.30 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"the plain evasion boost alike", nullptr,
     Add<PlainEvasionBoostEffect>([](PlainEvasionBoostEffect* e) { e->factor = 0.5f; }),
     "atk 5-9 move 3 def 8 eva 0.30 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
    {"formation guard alone adds nothing", nullptr,
     Add<FormationGuardEffect>([](FormationGuardEffect* e) { e->amountPerAlly = 5; }),
     "atk 5-9 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]"},
};

TEST_F(StatisticEffects, EachEffectChangesItsNumbersAndItsEndTakesBackExactlyThat)
{
    const std::string base = "atk 5-9 move 3 def 8 eva 0.20 crit 0.50 ctr 0.40 threat 1.00 [1 0] [1 0] [1 0]";
    for (const EffectCase& c : kEffectCases)
    {
        if (c.prepare)
            c.prepare(unit);
        const std::string before = Numbers();
        UnitEffectBase* effect = c.add(Info(unit));
        world.Step(30);
        EXPECT_EQ(c.during, Numbers()) << c.what;
        ASSERT_TRUE(RunToEnd(effect->EndRoutine())) << c.what;
        EXPECT_FALSE(Object::IsAlive(effect)) << c.what;
        EXPECT_EQ(before, Numbers()) << c.what;
        // Back to the base for the next case.
        unit->moveRange = 3;
        Info(unit)->defence = 8;
        unit->effectFlags->Clear();
        for (int32_t i = 0; i < 3; i++)
            (*unit->actions)[i]->actionState = 0;
        EXPECT_EQ(base, Numbers()) << c.what;
    }
}

TEST_F(StatisticEffects, StackedEffectsEndingInEitherOrderLeaveTheBase)
{
    struct
    {
        const char* what;
        std::function<UnitEffectBase*(ActionResolver*)> first, second;
        int32_t moveBefore;
        const char* during;
    } const cases[] = {
        {"two attack boosts multiply", Add<AttackBoostEffect>([](AttackBoostEffect* e) { e->factor = 0.5f; }),
         Add<AttackBoostEffect>([](AttackBoostEffect* e) { e->factor = 0.5f; }), 3, "atk 10-19 move 3"},
        {"two slows take 0.3 twice and two cells", Add<SlowEffect>(), Add<SlowEffect>(), 3, "atk 2-4 move 1"},
        {"slow on move 1 takes no cell", Add<SlowEffect>(), Add<FlatDefenceEffect>(), 1, "atk 3-6 move 1"},
    };
    for (const auto& c : cases)
        for (bool firstEndsFirst : {true, false})
        {
            unit->moveRange = c.moveBefore;
            const std::string before = Numbers();
            UnitEffectBase* first = c.first(Info(unit));
            UnitEffectBase* second = c.second(Info(unit));
            world.Step(30);
            EXPECT_EQ(c.during, Numbers().substr(0, std::string(c.during).size())) << c.what;
            ASSERT_TRUE(RunToEnd((firstEndsFirst ? first : second)->EndRoutine())) << c.what;
            ASSERT_TRUE(RunToEnd((firstEndsFirst ? second : first)->EndRoutine())) << c.what;
            EXPECT_EQ(before, Numbers()) << c.what << (firstEndsFirst ? ", first ended first" : ", second first");
            Info(unit)->defence = 8;
        }
}

TEST_F(StatisticEffects, ReachBoostTakesItsReachBackOnlyFromTheActionsItReached)
{
    auto* reach = Info(unit)->AddEffect<ReachBoostEffect>(0, 1, false);
    world.Step();
    auto* later = unit->GetGameObject()->AddComponent<ActionScriptBase>();
    later->range = 2;
    unit->actions->Add(later);
    ASSERT_TRUE(RunToEnd(reach->EndRoutine()));
    EXPECT_FLOAT_EQ(2, later->range) << "an action learnt meanwhile";
    EXPECT_FLOAT_EQ(1, (*unit->actions)[0]->range);
}

TEST_F(StatisticEffects, AnEndRunTwiceTakesItsChangeBackOnce)
{
    const std::string before = Numbers();
    auto* boost = Info(unit)->AddEffect<AttackBoostEffect>(0, 1, false);
    boost->factor = 0.5f;
    world.Step();
    boost->EndRoutine();
    ASSERT_TRUE(RunToEnd(boost->EndRoutine()));
    EXPECT_EQ(before, Numbers());
}

TEST_F(StatisticEffects, StunTakesTheTurnsOfAUnitWithoutFlagZeroAndShowsItselfAsSkipping)
{
    auto* light = Info(unit)->AddEffect<StunEffect>(0, 2, true);
    unit->effectFlags->Add(0);
    world.Step();
    EXPECT_TRUE(light->leaveTurnFlags);
    EXPECT_EQ("Dazed", light->GetName()->ToUTF8());
    EXPECT_EQ("Dazed by 0.3.", light->GetDescription()->ToUTF8());
    EXPECT_STREQ("icon_stun", light->GetIconName()->ToUTF8().c_str());
    ASSERT_TRUE(RunToEnd(light->EndRoutine()));

    unit->effectFlags->Clear();
    auto* heavy = Info(unit)->AddEffect<StunEffect>(0, 2, true);
    world.Step(30);
    EXPECT_FALSE(heavy->leaveTurnFlags);
    EXPECT_EQ("Stunned", heavy->GetName()->ToUTF8());
    EXPECT_EQ("Stunned: no turns.", heavy->GetDescription()->ToUTF8());
    EXPECT_EQ(SkipTurnEffect::IconName()->ToUTF8(), heavy->GetIconName()->ToUTF8());
    EXPECT_EQ(StunEffect::LoopName()->ToUTF8(), unit->view->currentAnimation->ToUTF8()) << "kept stunned";
    ASSERT_TRUE(Tick(heavy));
    EXPECT_TRUE(Object::IsAlive(heavy)) << "two turns";
    ASSERT_TRUE(Tick(heavy));
    EXPECT_FALSE(Object::IsAlive(heavy));

    Info(unit)->health = 0;
    auto* onFallen = Info(unit)->AddEffect<StunEffect>(0, 2, true);
    world.Step(2);
    EXPECT_FALSE(Object::IsAlive(onFallen)) << "a fallen unit is not stunned";
    EXPECT_EQ("ctr 0.40", Numbers().substr(Numbers().find("ctr"), 8));
}

TEST_F(StatisticEffects, FormationGuardCountsItsAlliesAtEachStepAndItsEndTakesTheBonusBack)
{
    auto* guard = Info(unit)->AddEffect<FormationGuardEffect>(0, 3, false);
    guard->amountPerAlly = 5;
    Unit("Left", 0, 1, 2);
    Unit("Far", 0, 4, 2);
    Unit("Enemy", 1, 3, 2);
    EXPECT_FALSE(guard->countsDown);
    EXPECT_EQ(13, Info(unit)->defence) << "one ally beside it";
    Unit("Below", 0, 2, 1);
    Info(unit)->defence += 2;
    ASSERT_TRUE(Tick(guard));
    EXPECT_EQ(20, Info(unit)->defence) << "two allies, and another's change kept";
    EXPECT_EQ(3, guard->turnsLeft);
    ASSERT_TRUE(RunToEnd(guard->EndRoutine()));
    EXPECT_EQ(10, Info(unit)->defence);
}

TEST_F(StatisticEffects, DescriptionsShowTheirNumbersInThePlaceholders)
{
    auto* empower = Info(unit)->AddEffect<EmpowerEffect>(0, 1, false);
    auto* flat = Info(unit)->AddEffect<DefenceBoostEffect>(0, 1, false);
    flat->flatBonus = 10;
    auto* scaled = Info(unit)->AddEffect<DefenceBoostEffect>(0, 1, false);
    scaled->factor = 0.25f;
    scaled->flatBonus = 10;
    auto* guard = Info(unit)->AddEffect<GuardEffect>(0, 1, false);
    auto* slow = Info(unit)->AddEffect<SlowEffect>(0, 1, false);
    auto* vital = Info(unit)->AddEffect<VitalGuardEffect>(0, 1, false);
    world.Step();
    EXPECT_EQ("Empowered", empower->GetName()->ToUTF8());
    EXPECT_EQ("Power up by 0.6, 0.6 again.", empower->GetDescription()->ToUTF8());
    EXPECT_EQ("Defence up by 10.", flat->GetDescription()->ToUTF8());
    EXPECT_EQ("Defence up by 0.25.", scaled->GetDescription()->ToUTF8());
    EXPECT_EQ("Evasion +0.15, counter +1.", guard->GetDescription()->ToUTF8());
    EXPECT_EQ("Move -1, power -0.3.", slow->GetDescription()->ToUTF8());
    EXPECT_EQ(nullptr, vital->effectId.Get()) << "no status icon";
    EXPECT_EQ(nullptr, vital->unit.Get());
    EXPECT_NE(nullptr, empower->effectId.Get());
}

TEST_F(StatisticEffects, ProvokeDrawsTheBearersOwnLogicToTheProvokerAndNeedsOne)
{
    ThreatEntry* drawn = Threat(foe, unit, 2.0f);
    auto* provoke = Info(foe)->AddEffect<ProvokeEffect>(0, 1, true);
    provoke->provoker = unit;
    world.Step();
    EXPECT_FLOAT_EQ(2.0f, drawn->weight) << "the first entry of the unit is the one raised";
    EXPECT_FLOAT_EQ(2.0f, entry->weight);
    EXPECT_EQ("Drawn to unit 0.", provoke->GetDescription()->ToUTF8());
    ASSERT_TRUE(RunToEnd(provoke->EndRoutine()));
    EXPECT_FLOAT_EQ(1.0f, entry->weight);

    auto* aimless = Info(foe)->AddEffect<ProvokeEffect>(0, 1, true);
    world.Step(2);
    EXPECT_FALSE(Object::IsAlive(aimless));
}
} // namespace
} // namespace Game
