#include "managed/game/state/ConditionRule.h"
#include "managed/game/core/TextJoin.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(ConditionRule, pravix::Object) {}

namespace Game
{
using pravix::String;

String* ConditionRule::ToString()
{
    return GetText();
}

void ConditionRule::Finish()
{
    closed = true;
}

String* ConditionRule::GetProgressText()
{
    return String::Empty();
}

String* ConditionRule::GetDescription()
{
    return String::Empty();
}

void ConditionRule::SetCompleted(bool value)
{
    if (completed || !value)
    {
        completed = value;
        return;
    }
    GameAudio::Instance()->Play(GoalTexts::CompletionSound(), false, false, false, 0.4f, 1.0f, 0);
    // A Ref, so a battle without a feed raises NullReferenceException rather than crashing.
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    feed->StartCoroutine(feed->MakeTimedRoutine(GetRewardAmount()));
    feed->ShowNotice(GetNoticeText());
    // Only the first two campaign stages keep the goal for the profile.
    if (StageProgress::GetCurrentIndex() > 1)
    {
        completed = true;
        return;
    }
    GameDataStore* store = GameDataStore::Instance();
    String* flag = GetFlagKey();
    if (!store->GetBoolOr(flag, false))
    {
        store->SetBool(flag, true);
        AchievementReporter::Instance()->CountGoalCompletion();
    }
    completed = true;
}

float ConditionRule::GetRewardAmount()
{
    return static_cast<float>(reward) * (1 + PlayerProfile::Instance()->GetBonusStats()->rewardBonus);
}

String* ConditionRule::GetNoticeText()
{
    return LanguageSettings::Instance()->GetTextReplaced(GoalTexts::NoticeKey(), GoalTexts::NoticeTable(),
                                                         GoalTexts::NumberPlaceholder(),
                                                         pravix::Int32::ToString(reward));
}

String* ConditionRule::GetFlagKey()
{
    return JoinTexts({GoalTexts::FlagPrefix(), ContentDatabase::currentEntry->GetName(),
                      pravix::Int32::ToString(GameStateHub::Instance()->stageIndex), key});
}

pravix::List<pravix::Ref<ConditionRule>>* ConditionRule::GetStageGoals()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (!TessalyEngine::Object::IsAlive(entry) || entry->goalLists.Get() == nullptr)
        return nullptr;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (stage < 0 || stage >= entry->goalLists->Count())
        return nullptr;
    return (*entry->goalLists)[stage];
}

String* ConditionRule::GetText()
{
    RestoreSavedLanguage();
    return LanguageManager::Get(String::Concat(GoalTexts::DescriptionPrefix(), key), GoalTexts::GoalTable());
}

String* ConditionRule::GetUnitKindName(String* name)
{
    String* lowered = name->ToLowerInvariant();
    for (const char* kind : GoalTexts::kUnitKinds)
        if (*lowered == *pravix::Str(kind))
            return TextOrEmpty(String::Concat(GoalTexts::UnitKindKeyPrefix(), lowered), GoalTexts::UnitNameTable());
    return lowered;
}

void ConditionRule::Judge()
{
    closed = true;
    SetCompleted(achievable);
}

String* ConditionRule::ReplaceNumber(String* text, int32_t value)
{
    // A text of two forms split by a bar ("one foe|{n} foes") reads in the second for more than one.
    auto* forms = text->Split(u'|');
    String* form = value > 1 && forms->Length() >= 2 ? forms->Data()[1].Get() : forms->Data()[0].Get();
    return form->Replace(GoalTexts::NumberPlaceholder(), pravix::Int32::ToString(value));
}

String* ConditionRule::Replace(String* text, String* placeholder, String* value)
{
    return text->Replace(placeholder, value);
}

String* ConditionRule::ProgressLine(String* text, int32_t current, int32_t target)
{
    return JoinTexts({text, GoalTexts::Separator(), pravix::Int32::ToString(current), GoalTexts::Divider(),
                      pravix::Int32::ToString(target)});
}

void ConditionRule::CountTowards(int32_t& count, int32_t target, bool counted)
{
    if (counted)
        count++;
    if (count >= target)
        SetCompleted(true);
}

String* ConditionRule::ProgressUntilMet(int32_t current, int32_t target)
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), current, target);
}

String* ConditionRule::StatusLine(String* text, bool met)
{
    String* status =
        TextOrEmpty(met ? GoalTexts::MetThisRoundKey() : GoalTexts::NotMetThisRoundKey(), GoalTexts::GoalTable());
    return JoinTexts({text, GoalTexts::Separator(), status});
}

String* ConditionRule::LocalizedSubject(String* subject)
{
    return TextOrEmpty(String::Concat(GoalTexts::SubjectPrefix(), subject->ToLowerInvariant()),
                       GoalTexts::UnitNameTable());
}

String* ConditionRule::TypeName(int32_t typeId, bool plural)
{
    String* typeKey = String::Concat(GoalTexts::TypePrefix(), pravix::Int32::ToString(typeId));
    if (plural)
        typeKey = String::Concat(typeKey, GoalTexts::PluralSuffix());
    return TextOrEmpty(typeKey, GoalTexts::UnitTypeTable());
}

String* ConditionRule::BegunTypeName(int32_t typeId)
{
    return LanguageManager::Get(String::Concat(GoalTexts::TypePrefix(), pravix::Int32::ToString(typeId)),
                                GoalTexts::UnitTypeTable());
}

String* ConditionRule::WithTypeName(String* typeName)
{
    return Replace(GetText(), GoalTexts::TypePlaceholder(), typeName == nullptr ? String::Empty() : typeName);
}

String* ConditionRule::TextOrEmpty(String* textKey, String* table)
{
    return LanguageSettings::Instance()->GetTextOr(textKey, table, String::Empty());
}

void ConditionRule::RestoreSavedLanguage()
{
    const LanguageId saved = LanguageSettings::GetSavedLanguage();
    if (LanguageManager::GetLanguage() != saved)
        LanguageManager::SetLanguage(saved);
}

String* ConditionRule::GetReportedName(GridUnit* unit)
{
    if (unit->memberId == GridUnit::kMemberlessId)
        return unit->GetGameObject()->GetName();
    return GetMemberName(unit);
}

String* ConditionRule::GetMemberName(GridUnit* unit)
{
    return pravix::Int32::ToString(unit->memberId);
}

bool ConditionRule::IsMarked(GridUnit* unit)
{
    return GameContentLists::Instance()->markedUnits->Contains(unit);
}

GridUnit* ConditionRule::FirstMarked()
{
    auto* marked = GameContentLists::Instance()->markedUnits.Get();
    return marked->Count() > 0 ? (*marked)[0] : nullptr;
}

int32_t ConditionRule::Round()
{
    return GameStateHub::Instance()->roundNumber;
}
} // namespace Game
