#include "managed/game/content/ContentDatabase.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
pravix::String* ContentDatabase::CompletedEntriesKey(int32_t stageIndex)
{
    return pravix::String::Concat(
        pravix::String::Concat(pravix::Literal<"completedEntries">(), pravix::Int32::ToString(stageIndex)),
        pravix::Literal<"_list">());
}

ContentDatabase::NameList* ContentDatabase::CompletedEntries()
{
    if (s_CompletedEntries.Get() == nullptr)
        s_CompletedEntries = pravix::NewObject<NameList>();
    return s_CompletedEntries;
}

int32_t ContentDatabase::LoadCompletedEntries()
{
    s_CompletedEntries =
        GameDataStore::Instance()->GetStringList(CompletedEntriesKey(StageProgress::GetCurrentIndex()));
    return s_CompletedEntries->RemoveAll([](const pravix::Ref<pravix::String>& name)
                                         { return pravix::String::IsNullOrEmpty(name.Get()); });
}
} // namespace Game
