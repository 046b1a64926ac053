#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
namespace contentcompletiondetail
{
using pravix::String;

bool RosterHasMemberFragment()
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        TraitDefinition* trait = (*roster)[i]->trait;
        if (TessalyEngine::Object::IsAlive(trait) &&
            trait->GetGameObject()->GetName()->Contains(ContentDatabase::RosterMemberFragment()))
            return true;
    }
    return false;
}

void ReportAchievements(String* name, bool finale)
{
    AchievementReporter* reporter = AchievementReporter::Instance();
    reporter->CountFortySecondEvent();
    const int32_t stage = StageProgress::GetCurrentIndex();
    if (stage == ContentDatabase::kFragmentStage)
    {
        if (name->Contains(ContentDatabase::FirstStageFragment()))
            reporter->ReportAchievement13();
        else if (name->Contains(ContentDatabase::SecondStageFragment()))
            reporter->ReportAchievement14();
    }
    if (stage <= ContentDatabase::kFragmentStage && finale)
        reporter->ReportTier(stage);
    if (name->Contains(ContentDatabase::RosterEntryFragment()) && RosterHasMemberFragment() &&
        !GameDataStore::Instance()->GetBool(ContentDatabase::RosterReportedKey()))
        reporter->ReportAchievement15();
}

// A next name ending in a digit names its entry; any other takes the next stage's name after it.
String* NextEntryName(String* next)
{
    int32_t digit = 0;
    String* last = next->Substring(next->Length() - 1, 1);
    if (pravix::Int32::TryParse(last, digit))
        return next;
    return String::Concat(next, StageProgress::GetName(StageProgress::GetCurrentIndex() + 1));
}
} // namespace contentcompletiondetail

void ContentDatabase::CompleteCurrentEntry()
{
    ContentEntry* entry = currentEntry;
    if (!TessalyEngine::Object::IsAlive(entry))
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"ContentDatabase: no entry is being played to complete">()));
    pravix::String* name = entry->GetGameObject()->GetName();
    NameList* completed = CompletedEntries();
    completed->Add(name);
    GameDataStore::Instance()->SetInt(CompletedCountKey(), completed->Count());
    contentcompletiondetail::ReportAchievements(name, entry->flagB);
    SaveCompletedEntries();
    if (pravix::String::IsNullOrEmpty(entry->nextEntryName))
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        // The won battle's result is settled and shown in the after-battle scene, which goes on to the menu.
        GameDataStore::Instance()->SetBool(GameDataStore::AfterBattlePendingKey(), true);
        SceneLoader::LoadScene(SceneRoles::AfterBattleScene());
        return;
    }
    SetCurrentEntry(LoadScriptedEntry(contentcompletiondetail::NextEntryName(entry->nextEntryName)));
    SceneLoader::LoadScene(GameScene());
}
} // namespace Game
