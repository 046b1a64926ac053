#include "managed/game/state/ConditionRuleFactory.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionCountRule.h"
#include "managed/game/state/ActionUseCountRule.h"
#include "managed/game/state/AreaEffectRule.h"
#include "managed/game/state/CollectByRoundRule.h"
#include "managed/game/state/CollectCountRule.h"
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
using pravix::String;

namespace
{
String* ReadCell(String* sheet, String* goalKey)
{
    LanguageManager::SetLanguageByName(sheet);
    return LanguageManager::Get(goalKey, ContentTexts::ContentTable());
}

// Parameters that are not whole numbers give 0.
int32_t ToInt(String* text)
{
    int32_t value = 0;
    return pravix::Int32::TryParse(text, value) ? value : 0;
}

String* Text3(String* goalKey)
{
    return ReadCell(ContentTexts::DataSheet3(), goalKey);
}
String* Text4(String* goalKey)
{
    return ReadCell(ContentTexts::DataSheet4(), goalKey);
}

template <class T> ConditionRule* Plain(String*)
{
    return pravix::NewObject<T>();
}

// A setting as its field holds it: a whole number or a text.
void Read(int32_t& setting, String* text)
{
    setting = ToInt(text);
}
void Read(pravix::Ref<String>& setting, String* text)
{
    setting = text;
}

// Goals whose first setting is read from the third sheet and their second, when they have one, from the fourth.
template <class T, auto third, auto... fourth> ConditionRule* With(String* goalKey)
{
    T* goal = pravix::NewObject<T>();
    Read(goal->*third, Text3(goalKey));
    (Read(goal->*fourth, Text4(goalKey)), ...);
    return goal;
}

// Goals whose one int parameter, from the third sheet, is their target.
template <class T> ConditionRule* WithTarget(String* goalKey)
{
    return With<T, &T::target>(goalKey);
}

template <class T> ConditionRule* WithSubject(String* goalKey)
{
    return With<T, &T::subject>(goalKey);
}

template <class T> ConditionRule* WithType(String* goalKey)
{
    return With<T, &T::typeId>(goalKey);
}

// A subject from the third sheet and a round limit from the fourth.
template <class T> ConditionRule* WithSubjectAndLimit(String* goalKey)
{
    return With<T, &T::subject, &T::limit>(goalKey);
}

struct KindRow
{
    String* (*name)();
    ConditionRule* (*make)(String* goalKey);
};

// In the content table's row order; the first row whose name is the kind wins.
const KindRow kKindRows[] = {
    {PartyHealthFloorRule::KindName, &With<PartyHealthFloorRule, &PartyHealthFloorRule::percent>},
    {UnitHealthFloorRule::KindName,
     &With<UnitHealthFloorRule, &UnitHealthFloorRule::subject, &UnitHealthFloorRule::percent>},
    {NoPartyDefeatRule::KindName, &Plain<NoPartyDefeatRule>},
    {KeepUnitAliveRule::KindName, &WithSubject<KeepUnitAliveRule>},
    {NoEventFlagRule::KindName, &Plain<NoEventFlagRule>},
    {ActionUseCountRule::KindName,
     &With<ActionUseCountRule, &ActionUseCountRule::subject, &ActionUseCountRule::target>},
    {FirstStageRule::KindName, &Plain<FirstStageRule>},
    {HealTotalRule::KindName, &WithTarget<HealTotalRule>},
    {FinisherMarkedRule::KindName, &Plain<FinisherMarkedRule>},
    {JointFinishMarkedRule::KindName, &Plain<JointFinishMarkedRule>},
    {DefeatMarkedWithKindRule::KindName, &WithSubject<DefeatMarkedWithKindRule>},
    {OnlyMarkedLeftRule::KindName, &Plain<OnlyMarkedLeftRule>},
    {DefeatTypeByRoundRule::KindName,
     &With<DefeatTypeByRoundRule, &DefeatTypeByRoundRule::typeId, &DefeatTypeByRoundRule::roundLimit>},
    {SpareMarkedRule::KindName, &Plain<SpareMarkedRule>},
    {MarkedLastRule::KindName, &Plain<MarkedLastRule>},
    {DefeatMarkedFirstRule::KindName, &Plain<DefeatMarkedFirstRule>},
    {JointFinishLastRule::KindName, &Plain<JointFinishLastRule>},
    {FinisherLastRule::KindName, &Plain<FinisherLastRule>},
    {TextOnlyRule::KindName, &Plain<TextOnlyRule>},
    {DefeatsInOneRoundRule::KindName, &WithTarget<DefeatsInOneRoundRule>},
    {FirstRoundDamageRule::KindName, &Plain<FirstRoundDamageRule>},
    {RoundLimitRule::KindName, &With<RoundLimitRule, &RoundLimitRule::limit>},
    {DefeatCountRule::KindName, &WithTarget<DefeatCountRule>},
    {DefeatTypeRule::KindName, &WithType<DefeatTypeRule>},
    {DefeatTypeCountRule::KindName,
     &With<DefeatTypeCountRule, &DefeatTypeCountRule::target, &DefeatTypeCountRule::typeId>},
    {JointFinishTypeRule::KindName, &WithType<JointFinishTypeRule>},
    {KindDefeatCountRule::KindName,
     &With<KindDefeatCountRule, &KindDefeatCountRule::target, &KindDefeatCountRule::subject>},
    {EarlyDefeatRule::KindName, &Plain<EarlyDefeatRule>},
    {EarlyDefeatCountRule::KindName, &WithTarget<EarlyDefeatCountRule>},
    {DefeatTypeFirstRoundRule::KindName, &WithType<DefeatTypeFirstRoundRule>},
    {KindHitsMarkedRoundsRule::KindName,
     &With<KindHitsMarkedRoundsRule, &KindHitsMarkedRoundsRule::subject, &KindHitsMarkedRoundsRule::target>},
    {KindHitsMarkedEveryRoundRule::KindName, &WithSubject<KindHitsMarkedEveryRoundRule>},
    {SpecialDefeatCountRule::KindName, &WithTarget<SpecialDefeatCountRule>},
    {HitMarkedEveryRoundRule::KindName, &Plain<HitMarkedEveryRoundRule>},
    {KindNeverHitsMarkedRule::KindName, &WithSubject<KindNeverHitsMarkedRule>},
    {DefeatCountNotFirstStageRule::KindName, &WithTarget<DefeatCountNotFirstStageRule>},
    {TextOnlyRuleB::KindName, &Plain<TextOnlyRuleB>},
    {EffectDefeatRule::KindName, &Plain<EffectDefeatRule>},
    {EffectDefeatMarkedRule::KindName, &Plain<EffectDefeatMarkedRule>},
    {EffectTriggerRule::KindName, &Plain<EffectTriggerRule>},
    {LastFoeRule::KindName, &Plain<LastFoeRule>},
    {AreaEffectRule::KindName, &Plain<AreaEffectRule>},
    {DefeatMarkedWithComponentRule::KindName, &Plain<DefeatMarkedWithComponentRule>},
    {ActionCountRule::KindName, &WithTarget<ActionCountRule>},
    {CounterARule::KindName, &WithTarget<CounterARule>},
    {CounterBRule::KindName, &WithTarget<CounterBRule>},
    {ReachPointRule::KindName, &WithSubject<ReachPointRule>},
    {ReachPointByRoundRule::KindName, &WithSubjectAndLimit<ReachPointByRoundRule>},
    {ProtectObjectRule::KindName, &WithSubject<ProtectObjectRule>},
    {ObjectDamageLimitRule::KindName, &WithSubjectAndLimit<ObjectDamageLimitRule>},
    {CollectCountRule::KindName, &With<CollectCountRule, &CollectCountRule::target, &CollectCountRule::subject>},
    {CollectByRoundRule::KindName, &WithSubjectAndLimit<CollectByRoundRule>},
    {FinisherNamedLastRule::KindName, &WithSubject<FinisherNamedLastRule>},
};

// Puts the language manager back on the player's language on every way out.
class SavedLanguageRestorer
{
public:
    SavedLanguageRestorer() = default;
    SavedLanguageRestorer(const SavedLanguageRestorer&) = delete;
    SavedLanguageRestorer& operator=(const SavedLanguageRestorer&) = delete;
    ~SavedLanguageRestorer() { LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage()); }
};
} // namespace

String* ConditionRuleFactory::GoalKey(String* keyPrefix, int32_t subEntry, int32_t goal)
{
    String* key = String::Concat(keyPrefix, ContentTexts::SubEntrySeparator());
    key = String::Concat(key, pravix::Int32::ToString(subEntry));
    key = String::Concat(key, ContentTexts::GoalSeparator());
    return String::Concat(key, pravix::Int32::ToString(goal));
}

ConditionRuleFactory::GoalList* ConditionRuleFactory::ReadGoals(String* keyPrefix, int32_t subEntry)
{
    SavedLanguageRestorer restorer;
    auto* goals = pravix::NewObject<GoalList>();
    for (int32_t g = 1;; g++)
    {
        String* goalKey = GoalKey(keyPrefix, subEntry, g);
        String* kind = ReadCell(ContentTexts::DataSheet1(), goalKey);
        if (kind->Contains(LanguageManager::MissingTextTag()))
            return goals;
        ConditionRule* goal = MakeGoal(kind, goalKey);
        goal->key = kind;
        goal->reward = ToInt(ReadCell(ContentTexts::DataSheet2(), goalKey));
        goals->Add(goal);
    }
}

ConditionRule* ConditionRuleFactory::MakeGoal(String* kind, String* goalKey)
{
    for (const KindRow& row : kKindRows)
        if (*kind == *row.name())
            return row.make(goalKey);
    TessalyEngine::Debug::WriteError(String::Concat(ContentTexts::UnknownKindText(), kind));
    return pravix::NewObject<ConditionRule>();
}
} // namespace Game
