#include "managed/game/services/CompletedEntryList.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
pravix::String* CompletedEntryList::CompletedEntriesKey(int32_t stageIndex)
{
    return pravix::String::Concat(
        pravix::String::Concat(pravix::Literal<"completedEntries">(), pravix::Int32::ToString(stageIndex)),
        pravix::Literal<"_list">());
}

CompletedEntryList::NameList* CompletedEntryList::CompletedEntries()
{
    if (s_CompletedEntries.Get() == nullptr)
        s_CompletedEntries = pravix::NewObject<NameList>();
    return s_CompletedEntries;
}

int32_t CompletedEntryList::LoadCompletedEntries()
{
    s_CompletedEntries =
        GameDataStore::Instance()->GetStringList(CompletedEntriesKey(StageProgress::GetCurrentIndex()));
    return s_CompletedEntries->RemoveAll([](const pravix::Ref<pravix::String>& name)
                                         { return pravix::String::IsNullOrEmpty(name.Get()); });
}

void CompletedEntryList::SaveCompletedEntries()
{
    GameDataStore::Instance()->SetStringList(CompletedEntriesKey(StageProgress::GetCurrentIndex()), CompletedEntries());
}
} // namespace Game
