#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionCountRule.h"
#include "managed/game/state/ActionUseCountRule.h"
#include "managed/game/state/AreaEffectRule.h"
#include "managed/game/state/CollectByRoundRule.h"
#include "managed/game/state/CollectCountRule.h"
#include "managed/game/state/ConditionRuleFactory.h"
#include "managed/game/state/CounterARule.h"
#include "managed/game/state/CounterBRule.h"
#include "managed/game/state/DefeatCountNotFirstStageRule.h"
#include "managed/game/state/DefeatCountRule.h"
#include "managed/game/state/DefeatMarkedFirstRule.h"
#include "managed/game/state/DefeatMarkedWithComponentRule.h"
#include "managed/game/state/DefeatMarkedWithKindRule.h"
#include "managed/game/state/DefeatTypeByRoundRule.h"
#include "managed/game/state/DefeatTypeCountRule.h"
#include "managed/game/state/DefeatTypeFirstRoundRule.h"
#include "managed/game/state/DefeatTypeRule.h"
#include "managed/game/state/DefeatsInOneRoundRule.h"
#include "managed/game/state/EarlyDefeatCountRule.h"
#include "managed/game/state/EarlyDefeatRule.h"
#include "managed/game/state/EffectDefeatMarkedRule.h"
#include "managed/game/state/EffectDefeatRule.h"
#include "managed/game/state/EffectTriggerRule.h"
#include "managed/game/state/FinisherLastRule.h"
#include "managed/game/state/FinisherMarkedRule.h"
#include "managed/game/state/FinisherNamedLastRule.h"
#include "managed/game/state/FirstRoundDamageRule.h"
#include "managed/game/state/FirstStageRule.h"
#include "managed/game/state/HealTotalRule.h"
#include "managed/game/state/HitMarkedEveryRoundRule.h"
#include "managed/game/state/JointFinishLastRule.h"
#include "managed/game/state/JointFinishMarkedRule.h"
#include "managed/game/state/JointFinishTypeRule.h"
#include "managed/game/state/KeepUnitAliveRule.h"
#include "managed/game/state/KindDefeatCountRule.h"
#include "managed/game/state/KindHitsMarkedEveryRoundRule.h"
#include "managed/game/state/KindHitsMarkedRoundsRule.h"
#include "managed/game/state/KindNeverHitsMarkedRule.h"
#include "managed/game/state/LastFoeRule.h"
#include "managed/game/state/MarkedLastRule.h"
#include "managed/game/state/NoEventFlagRule.h"
#include "managed/game/state/NoPartyDefeatRule.h"
#include "managed/game/state/ObjectDamageLimitRule.h"
#include "managed/game/state/OnlyMarkedLeftRule.h"
#include "managed/game/state/PartyHealthFloorRule.h"
#include "managed/game/state/ProtectObjectRule.h"
#include "managed/game/state/ReachPointByRoundRule.h"
#include "managed/game/state/ReachPointRule.h"
#include "managed/game/state/RoundLimitRule.h"
#include "managed/game/state/SpareMarkedRule.h"
#include "managed/game/state/SpecialDefeatCountRule.h"
#include "managed/game/state/TextOnlyRule.h"
#include "managed/game/state/TextOnlyRuleB.h"
#include "managed/game/state/UnitHealthFloorRule.h"

namespace Game
{
namespace
{
using pravix::Str;

// The fixture's content table holds the goal lines of the key prefix "Camp": sub-entry 1 has one line of
// every kind, line g with reward g × 10, g in the third sheet and 100 + g in the fourth; sub-entry 2 has
// an unparsable limit and reward, an unknown kind, then a gap before a fourth line.
class ConditionRuleFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(kEnglishDevice);
    }

    static constexpr int32_t kEnglishDevice = 10;

    GameTestWorld world;
    LogCapture log;
};

std::string Text(pravix::String* text)
{
    return text == nullptr ? "(null)" : text->ToUTF8();
}

using Check = std::function<void(ConditionRule*, int32_t)>;

template <class T> T* Exactly(ConditionRule* goal)
{
    EXPECT_TRUE(typeid(*goal) == typeid(T)) << "a " << typeid(*goal).name();
    return static_cast<T*>(goal);
}

template <class T> Check Plain()
{
    return [](ConditionRule* goal, int32_t) { Exactly<T>(goal); };
}

template <class T> Check Target()
{
    return [](ConditionRule* goal, int32_t g) { EXPECT_EQ(g, Exactly<T>(goal)->target); };
}

template <class T> Check Subject()
{
    return [](ConditionRule* goal, int32_t g) { EXPECT_EQ(std::to_string(g), Text(Exactly<T>(goal)->subject)); };
}

template <class T> Check Type()
{
    return [](ConditionRule* goal, int32_t g) { EXPECT_EQ(g, Exactly<T>(goal)->typeId); };
}

template <class T> Check SubjectAndLimit()
{
    return [](ConditionRule* goal, int32_t g)
    {
        T* rule = Exactly<T>(goal);
        EXPECT_EQ(std::to_string(g), Text(rule->subject));
        EXPECT_EQ(100 + g, rule->limit);
    };
}

// Each goal line of the camp's sheet, in order: its kind, and how its parameters land in its class.
const std::vector<std::pair<const char*, Check>> kGoalKinds = {
    {"PartyHealthFloor", [](ConditionRule* r, int32_t g) { EXPECT_EQ(g, Exactly<PartyHealthFloorRule>(r)->percent); }},
    {"UnitHealthFloor",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<UnitHealthFloorRule>(r);
         EXPECT_EQ(std::to_string(g), Text(rule->subject));
         EXPECT_EQ(100 + g, rule->percent);
     }},
    {"NoPartyDefeat", Plain<NoPartyDefeatRule>()},
    {"KeepUnitAlive", Subject<KeepUnitAliveRule>()},
    {"NoEventFlag", Plain<NoEventFlagRule>()},
    {"ActionUseCount",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<ActionUseCountRule>(r);
         EXPECT_EQ(std::to_string(g), Text(rule->subject));
         EXPECT_EQ(100 + g, rule->target);
     }},
    {"FirstStage", Plain<FirstStageRule>()},
    {"HealTotal", Target<HealTotalRule>()},
    {"FinisherMarked", Plain<FinisherMarkedRule>()},
    {"JointFinishMarked", Plain<JointFinishMarkedRule>()},
    {"DefeatMarkedWithKind", Subject<DefeatMarkedWithKindRule>()},
    {"OnlyMarkedLeft", Plain<OnlyMarkedLeftRule>()},
    {"DefeatTypeByRound",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<DefeatTypeByRoundRule>(r);
         EXPECT_EQ(g, rule->typeId);
         EXPECT_EQ(100 + g, rule->roundLimit);
     }},
    {"SpareMarked", Plain<SpareMarkedRule>()},
    {"MarkedLast", Plain<MarkedLastRule>()},
    {"DefeatMarkedFirst", Plain<DefeatMarkedFirstRule>()},
    {"JointFinishLast", Plain<JointFinishLastRule>()},
    {"FinisherLast", Plain<FinisherLastRule>()},
    {"TextOnly", Plain<TextOnlyRule>()},
    {"DefeatsInOneRound", Target<DefeatsInOneRoundRule>()},
    {"FirstRoundDamage", Plain<FirstRoundDamageRule>()},
    {"RoundLimit", [](ConditionRule* r, int32_t g) { EXPECT_EQ(g, Exactly<RoundLimitRule>(r)->limit); }},
    {"DefeatCount", Target<DefeatCountRule>()},
    {"DefeatType", Type<DefeatTypeRule>()},
    {"DefeatTypeCount",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<DefeatTypeCountRule>(r);
         EXPECT_EQ(g, rule->target);
         EXPECT_EQ(100 + g, rule->typeId);
     }},
    {"JointFinishType", Type<JointFinishTypeRule>()},
    {"KindDefeatCount",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<KindDefeatCountRule>(r);
         EXPECT_EQ(g, rule->target);
         EXPECT_EQ(std::to_string(100 + g), Text(rule->subject));
     }},
    {"EarlyDefeat", Plain<EarlyDefeatRule>()},
    {"EarlyDefeatCount", Target<EarlyDefeatCountRule>()},
    {"DefeatTypeFirstRound", Type<DefeatTypeFirstRoundRule>()},
    {"KindHitsMarkedRounds",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<KindHitsMarkedRoundsRule>(r);
         EXPECT_EQ(std::to_string(g), Text(rule->subject));
         EXPECT_EQ(100 + g, rule->target);
         EXPECT_EQ(-1, rule->lastRound);
     }},
    {"KindHitsMarkedEveryRound",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<KindHitsMarkedEveryRoundRule>(r);
         EXPECT_EQ(std::to_string(g), Text(rule->subject));
         EXPECT_TRUE(rule->hitThisRound);
     }},
    {"SpecialDefeatCount", Target<SpecialDefeatCountRule>()},
    {"HitMarkedEveryRound",
     [](ConditionRule* r, int32_t) { EXPECT_TRUE(Exactly<HitMarkedEveryRoundRule>(r)->hitThisRound); }},
    {"KindNeverHitsMarked", Subject<KindNeverHitsMarkedRule>()},
    {"DefeatCountNotFirstStage", Target<DefeatCountNotFirstStageRule>()},
    {"TextOnlyB", Plain<TextOnlyRuleB>()},
    {"EffectDefeat", Plain<EffectDefeatRule>()},
    {"EffectDefeatMarked", Plain<EffectDefeatMarkedRule>()},
    {"EffectTrigger", Plain<EffectTriggerRule>()},
    {"LastFoe", Plain<LastFoeRule>()},
    {"AreaEffect", Plain<AreaEffectRule>()},
    {"DefeatMarkedWithComponent", Plain<DefeatMarkedWithComponentRule>()},
    {"ActionCount", Target<ActionCountRule>()},
    {"CounterA", Target<CounterARule>()},
    {"CounterB", Target<CounterBRule>()},
    {"ReachPoint", Subject<ReachPointRule>()},
    {"ReachPointByRound", SubjectAndLimit<ReachPointByRoundRule>()},
    {"ProtectObject", Subject<ProtectObjectRule>()},
    {"ObjectDamageLimit", SubjectAndLimit<ObjectDamageLimitRule>()},
    {"CollectCount",
     [](ConditionRule* r, int32_t g)
     {
         auto* rule = Exactly<CollectCountRule>(r);
         EXPECT_EQ(g, rule->target);
         EXPECT_EQ(std::to_string(100 + g), Text(rule->subject));
     }},
    {"CollectByRound", SubjectAndLimit<CollectByRoundRule>()},
    {"FinisherNamedLast", Subject<FinisherNamedLastRule>()},
};

TEST_F(ConditionRuleFactoryTest, EveryKindBuildsItsClassWithItsParametersFromTheDataSheets)
{
    ASSERT_EQ(53u, kGoalKinds.size());

    ConditionRuleFactory::GoalList* goals = ConditionRuleFactory::ReadGoals(Str("Camp"), 1);
    ASSERT_EQ(53, goals->Count());
    for (int32_t g = 1; g <= goals->Count(); g++)
    {
        ConditionRule* goal = (*goals)[g - 1];
        const auto& [kind, check] = kGoalKinds[g - 1];
        SCOPED_TRACE(kind);
        EXPECT_EQ(kind, Text(goal->key));
        EXPECT_EQ(10 * g, goal->reward);
        EXPECT_FALSE(goal->completed);
        EXPECT_TRUE(goal->achievable);
        check(goal, g);
    }
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage()) << "back on the player's language";
    EXPECT_EQ(0, log.Count("no goal kind named"));
}

TEST_F(ConditionRuleFactoryTest, BadNumbersGiveZeroAnUnknownKindAPlainGoalAndAGapEndsTheLines)
{
    ExpectLoggedLine("ConditionRuleFactory: no goal kind named Nonsense");
    ConditionRuleFactory::GoalList* goals = ConditionRuleFactory::ReadGoals(Str("Camp"), 2);
    ASSERT_EQ(2, goals->Count()) << "the line after the gap is not read";

    auto* limit = Exactly<RoundLimitRule>((*goals)[0]);
    EXPECT_EQ(0, limit->limit) << "\"soon\"";
    EXPECT_EQ(0, limit->reward) << "\"lots\"";

    ConditionRule* unknown = (*goals)[1];
    Exactly<ConditionRule>(unknown);
    EXPECT_EQ("Nonsense", Text(unknown->key));
    EXPECT_EQ(5, unknown->reward);
    EXPECT_EQ(1, log.Count("ConditionRuleFactory: no goal kind named Nonsense"));

    EXPECT_EQ(0, ConditionRuleFactory::ReadGoals(Str("Camp"), 3)->Count()) << "a sub-entry without lines";
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());
}
} // namespace
} // namespace Game
