#include "managed/game/services/StageProgress.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/services/CompletedEntryList.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace stageprogressdetail
{
using pravix::String;

String* StageNameKey(int32_t stageIndex)
{
    return String::Concat(GameDataStore::StageNamePrefix(), pravix::Int32::ToString(stageIndex));
}
} // namespace stageprogressdetail
using namespace stageprogressdetail;

int32_t StageProgress::GetCurrentIndex()
{
    return GameDataStore::Instance()->GetInt(GameDataStore::StageIndexKey());
}

String* StageProgress::GetName(int32_t stageIndex)
{
    return GameDataStore::Instance()->GetStringOr(StageNameKey(stageIndex), DefaultName());
}

String* StageProgress::GetCurrentName()
{
    return GetName(GetCurrentIndex());
}

bool StageProgress::HasCurrentName()
{
    return !String::IsNullOrEmpty(GetCurrentName());
}

void StageProgress::SetName(String* name, int32_t stageIndex)
{
    GameDataStore::Instance()->SetString(StageNameKey(stageIndex), name);
}

void StageProgress::SetCurrentName(String* name)
{
    const int32_t stageIndex = GetCurrentIndex();
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(
        String::Concat(String::Concat(StageKeyPrefix(), pravix::Int32::ToString(stageIndex)), StageNameSuffix()), name);
    store->SetString(StageNameKey(stageIndex), name);
}

CampaignStage* StageProgress::Current()
{
    if (!TessalyEngine::Object::IsAlive(s_Current) || s_Current->index != GetCurrentIndex())
        LoadCurrent();
    return TessalyEngine::Object::IsAlive(s_Current) ? s_Current.Get() : nullptr;
}

void StageProgress::SetCurrent(CampaignStage* stage)
{
    s_Current = stage;
}

void StageProgress::LoadCurrent()
{
    const int32_t stageIndex = GetCurrentIndex();
    auto* prefab = pravix::As<TessalyEngine::GameObject>(
        TessalyEngine::Resources::Load(String::Concat(StagePrefabPrefix(), pravix::Int32::ToString(stageIndex))));
    if (!TessalyEngine::Object::IsAlive(prefab))
    {
        TessalyEngine::Debug::WriteError(String::Concat(
            pravix::Literal<"StageProgress: there is no prefab of stage ">(), pravix::Int32::ToString(stageIndex)));
        return;
    }
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(prefab));
    CampaignStage* stage = copy->GetComponent<CampaignStage>();
    copy->SetName(prefab->GetName());
    s_Current = stage;
    stage->LoadEntries();
    TessalyEngine::Object::DontDestroyOnLoad(copy);
    CompletedEntryList::LoadCompletedEntries();
}

bool StageProgress::Advance()
{
    const int32_t next = GetCurrentIndex() + 1;
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), next);
    if (TessalyEngine::Object::IsAlive(s_Current))
        TessalyEngine::Object::Destroy(s_Current->GetGameObject());
    s_Current = nullptr;
    CompletedEntryList::CompletedEntries()->Clear();
    GameDataStore::Instance()->DeleteKey(CompletedEntryList::CompletedEntriesKey(next));
    LoadCurrent();
    return TessalyEngine::Object::IsAlive(s_Current);
}

bool StageProgress::IsFinaleDone()
{
    CampaignStage* stage = Current();
    if (stage == nullptr)
        return false;
    CompletedEntryList::NameList* completed = CompletedEntryList::CompletedEntries();
    for (int32_t i = 0; i < stage->entries->Count(); i++)
    {
        ContentEntry* entry = (*stage->entries)[i];
        if (completed->Contains(entry->GetGameObject()->GetName()) && entry->flagB)
            return true;
    }
    return false;
}
} // namespace Game
